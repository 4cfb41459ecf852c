#pragma once
// AsyncOperation: something that completes in a later frame, such as a background scene
// load. A routine may co_await it. Shared between its maker and its waiters; main thread.
#include "platform/core/Routine.h"

#include <memory>

namespace platform {

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    virtual ~AsyncOperation() = default;
    bool isDone() const { return _done; }
    float progress() const { return _progress; }
    // For scene loads: whether the loaded scene may replace the current one once ready.
    bool allowSceneActivation() const { return _allowActivation; }
    void setAllowSceneActivation(bool allow) { _allowActivation = allow; }

    // The maker's side.
    void setProgress(float p) { _progress = p; }
    void markDone() {
        _progress = 1.0f;
        _done = true;
    }

    struct Awaiter {
        std::shared_ptr<AsyncOperation> op;
        bool await_ready() const noexcept { return op->isDone(); }
        void await_suspend(Routine::Handle h) const { detail::suspendOnOperation(h, op); }
        void await_resume() const noexcept {}
    };

private:
    bool _done = false;
    bool _allowActivation = true;
    float _progress = 0;
};

inline AsyncOperation::Awaiter operator co_await(const std::shared_ptr<AsyncOperation>& op) { return {op}; }

} // namespace platform
