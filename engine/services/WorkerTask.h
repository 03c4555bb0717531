#pragma once

namespace engine {

// A piece of work for the WorkerPool. The pool holds the task (std::shared_ptr) until run()
// has returned, so a task may outlive whoever queued it. run() is called once per submit, on
// a worker thread; it must not throw (the pool ends the process if it does).
class WorkerTask {
  public:
    virtual ~WorkerTask() = default;
    virtual void run() = 0;
};

}  // namespace engine
