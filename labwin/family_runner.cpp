/*
 * Runs RunFamily on a QThread. Progress comes back to this object's thread through queued calls,
 * and the result comes back through the thread's finished signal. Each Start and Stop bumps a
 * generation counter, so progress and results from an earlier run are dropped. A shared atomic
 * flag, polled inside the progress callback, cancels the run.
 */
#include "labwin/family_runner.hpp"

#include <QThread>

#include <chrono>

namespace sortilux::labwin {

FamilyRunner::FamilyRunner(QObject* parent) : QObject(parent) {}

FamilyRunner::~FamilyRunner() { Stop(); }

void FamilyRunner::Start(const DrawTable& draws, const lab::FamilyQuery& query) {
  Stop();
  const int generation = ++generation_;
  // The flag and the result are shared with the thread's lambda, so they outlive a later Start
  // that replaces cancel_.
  auto cancel = std::make_shared<std::atomic<bool>>(false);
  auto result = std::make_shared<lab::FamilyResult>();
  cancel_ = cancel;
  running_ = true;
  thread_ = QThread::create([this, &draws, query, cancel, result, generation] {
    using Clock = std::chrono::steady_clock;
    // The clock starts one second back, so the first callback reports at once.
    auto lastReport = Clock::now() - std::chrono::seconds(1);
    *result = lab::RunFamily(draws, query, [&](int done, int total) {
      if (cancel->load(std::memory_order_relaxed)) return false;
      const auto now = Clock::now();
      // Reports come at most every 40 ms, but the final done == total report is always sent.
      if (now - lastReport >= std::chrono::milliseconds(40) || done == total) {
        lastReport = now;
        // Delivered in the window's thread, where generation_ is read.
        QMetaObject::invokeMethod(
            this,
            [this, generation, done, total] {
              if (generation == generation_) emit progressed(done, total);
            },
            Qt::QueuedConnection);
      }
      return true;
    });
  });
  connect(thread_, &QThread::finished, this, [this, result, generation] {
    if (generation != generation_) return;  // a run stopped and replaced meanwhile
    running_ = false;
    emit finished(result);
  });
  thread_->start();
}

void FamilyRunner::Cancel() {
  if (cancel_) cancel_->store(true);
}

void FamilyRunner::Stop() {
  ++generation_;  // nothing more from the run being stopped
  running_ = false;
  if (!thread_) return;
  Cancel();
  // Waiting before the delete means no run still touches draws or this object afterwards.
  thread_->wait();
  delete thread_;
  thread_ = nullptr;
}

}  // namespace sortilux::labwin
