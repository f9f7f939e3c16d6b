/*
 * Picks the record's path and opens it through the engine, then at the end flushes it and reports
 * whether progress was kept; a missing home folder is remembered in noPlace_ so that close can
 * give it as the reason.
 */
#include "app/RecordSession.h"

#include "app/SavePath.h"
#include "platform/core/Engine.h"
#include "platform/save/SaveRecord.h"

namespace offroad {

RecordSession::RecordSession(Engine& engine, const std::string& savePath) : engine_(engine) {
  const std::string path = savePath.empty() ? defaultSavePath() : savePath;
  if (path.empty()) {
    noPlace_ = "there is no home folder to keep it in (set HOME, or give --save PATH)";
    engine.log().error("save: " + noPlace_ + "; progress of this run is kept in memory only");
    engine.log().notice("Progress cannot be saved: " + noPlace_);
  }
  engine.openSave(path);
}

bool RecordSession::close() {
  SaveRecord& record = engine_.save();
  // Must come before problem() is read, so that a failure in this last write is counted.
  record.flush();
  const std::string& problem = noPlace_.empty() ? record.problem() : noPlace_;
  if (problem.empty()) return true;
  engine_.log().error("save: the progress of this run was not saved" +
                      (record.path().empty() ? std::string() : " to " + record.path()) + " (" + problem + ")");
  engine_.log().notice("Progress of this run was not saved: " + problem);
  return false;
}

}  // namespace offroad
