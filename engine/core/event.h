#pragma once
// A list of handlers for a control's event (a press, a value change), bound by scene data.
#include <functional>
#include <vector>

namespace eng {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    void addListener(Handler h) { handlers_.push_back(std::move(h)); }
    void removeAllListeners() { handlers_.clear(); }
    size_t listenerCount() const { return handlers_.size(); }
    void invoke(Args... args) const {
        auto copy = handlers_;  // a handler may rebind the control
        for (auto& h : copy)
            if (h) h(args...);
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace eng
