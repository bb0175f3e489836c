#pragma once
// A list of handlers for a control's event (a press, a value change), bound by scene data.
#include <functional>
#include <memory>
#include <vector>

namespace eng {

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;
    // The list is replaced, never changed in place: a handler may rebind the control while the
    // event runs, and a running invoke keeps the list it started with without copying it.
    void addListener(Handler h) {
        auto next = handlers_ ? std::make_shared<std::vector<Handler>>(*handlers_)
                              : std::make_shared<std::vector<Handler>>();
        next->push_back(std::move(h));
        handlers_ = std::move(next);
    }
    void removeAllListeners() { handlers_.reset(); }
    size_t listenerCount() const { return handlers_ ? handlers_->size() : 0; }
    void invoke(Args... args) const {
        auto list = handlers_;
        if (!list) return;
        for (auto& h : *list)
            if (h) h(args...);
    }

  private:
    std::shared_ptr<const std::vector<Handler>> handlers_;
};

}  // namespace eng
