// A family of methods played off the interface thread: the window stays live while
// 81,000 strategies run, shows their progress and may stop them.
#pragma once

#include <QObject>

#include <atomic>
#include <memory>

#include "lab/families.hpp"
#include "stats/draw_table.hpp"

class QThread;

namespace sortilux::labwin {

class FamilyRunner : public QObject {
  Q_OBJECT
 public:
  explicit FamilyRunner(QObject* parent = nullptr);
  // Stops a run still going and waits for it.
  ~FamilyRunner() override;

  // Starts a run over draws (which must outlive it: Stop() before they go). A run still
  // going is stopped first, and its result never reported.
  void Start(const DrawTable& draws, const lab::FamilyQuery& query);
  // Asks the run to stop: it ends soon after, reported as cancelled.
  void Cancel();
  // Stops the run still going, waits for it, and reports nothing more.
  void Stop();
  bool Running() const { return running_; }

 signals:
  // Work done of the whole (a few times a second at most, in the window's thread).
  void progressed(int done, int total);
  // The run ended: its result (rows empty and `cancelled` set when it was stopped).
  void finished(std::shared_ptr<const lab::FamilyResult> result);

 private:
  QThread* thread_ = nullptr;
  std::shared_ptr<std::atomic<bool>> cancel_;
  int generation_ = 0;  // of the run whose reports count
  bool running_ = false;
};

}  // namespace sortilux::labwin
