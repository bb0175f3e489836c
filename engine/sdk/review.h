#pragma once
// The in-app review service, local: requesting a flow and launching it are asynchronous
// operations that the caller polls; the launched flow is a full-screen dialog with five stars,
// "Submit" and "Not now". As on a store, the caller never learns what the player chose.
#include <memory>
#include <string>

namespace eng {
class World;
}

namespace sdk::review {

enum class ReviewErrorCode { NoError = 0, ServiceUnavailable = 1, InvalidRequest = 2, ErrorLaunching = 3 };

struct ReviewInfo {
    std::string token;
};

template <class T>
struct AsyncOperation {
    bool isDone = false;
    ReviewErrorCode error = ReviewErrorCode::NoError;
    T result{};
};
struct Nothing {};

class ReviewManager {
  public:
    explicit ReviewManager(eng::World& world) : world_(world) {}
    std::shared_ptr<AsyncOperation<ReviewInfo>> requestReviewFlow();
    std::shared_ptr<AsyncOperation<Nothing>> launchReviewFlow(const ReviewInfo& info);

  private:
    eng::World& world_;
};

}  // namespace sdk::review
