/*
 * Checks where log lines go, which levels pass and what each line looks like. The sink depends on
 * the ORVANE_LOG variable: a level named there sends lines to standard error, otherwise errors
 * alone go to syslog. Sink and environment belong to the whole process, so tests set the variable
 * they depend on and call `resetLogSink` where a new setting must take effect.
 */
#include "orvane/platform/log/log.h"

#include <gtest/gtest.h>
#include <syslog.h>

#include <cerrno>
#include <cstdlib>
#include <thread>

#include "platform/log/activity.h"
#include "platform/log/sink.h"
#include "tests/support/log_capture.h"

namespace orvane {
namespace {

TEST(Log, WritesToStandardErrorFromTheLevelInTheEnvironment) {
  const Log log("org.example", "Test");
  const std::string debug = "[org.example:Test] debug: one\n";
  const std::string info = "[org.example:Test] info: two 2\n";
  const std::string error = "[org.example:Test] error: fetch: 100%\n";
  for (const auto& [setting, expected] : std::vector<std::pair<const char*, std::string>>{
           {"debug", debug + info + error}, {"info", info + error}, {"error", error}}) {
    setenv("ORVANE_LOG", setting, 1);
    resetLogSink();
    testing::internal::CaptureStderr();
    log.write(LogLevel::kDebug, "one");
    ORVANE_LOG_INFO(log, "two %d", 2);
    // Created after the first two lines, so only the error carries the "fetch: " prefix. `write`
    // takes its text literally, which is why the lone percent sign survives.
    const LogActivity activity("fetch");
    log.write(LogLevel::kError, "100%");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), expected);
  }
}

TEST(Log, EvaluatesNothingBelowErrorsByDefault) {
  unsetenv("ORVANE_LOG");
  int evaluations = 0;
  // The increment is an argument of a disabled line; a count of 0 shows that the macro tests the
  // level before it evaluates arguments.
  ORVANE_LOG_INFO(Log("org.example", "Test"), "%d", ++evaluations);
  EXPECT_EQ(evaluations, 0);
  EXPECT_TRUE(Log::isEnabled(LogLevel::kError));
}

TEST(Log, SendsErrorsToSyslogOnOneLineUnlessTheEnvironmentNamesALevel) {
  // LOG_PERROR copies syslog's output to standard error, where it can be captured. The mask lets
  // every priority through, so "unseen" can only have been held back by the log itself.
  openlog("program", LOG_PERROR, LOG_USER);
  setlogmask(LOG_UPTO(LOG_DEBUG));
  unsetenv("ORVANE_LOG");
  const Log log("org.example", "Test");
  const auto written = [&log] {
    testing::internal::CaptureStderr();
    log.write(LogLevel::kInfo, "unseen");
    log.write(LogLevel::kError, "100%s\nforged");
    return testing::internal::GetCapturedStderr();
  };
  const std::string expected = "program: [org.example:Test] error: 100%s\\nforged\n";
  EXPECT_EQ(written(), expected);

  // "verbose" names no level, so the default applies as if the variable were unset.
  setenv("ORVANE_LOG", "verbose", 1);
  resetLogSink();
  EXPECT_EQ(written(), expected);
}

TEST(Log, NamesTheActivitiesOfTheWritingThread) {
  const test::LogCapture capture;
  const Log log("org.example", "Test");
  const LogActivity outer("outer");
  {
    // An activity without a name leaves no trace in the chain, hence "outer > inner". The other
    // thread has no activities of its own and reports none.
    const LogActivity none("");
    const LogActivity inner("inner");
    std::thread other([&log] { ORVANE_LOG_INFO(log, "elsewhere"); });
    ORVANE_LOG_INFO(log, "within");
    other.join();
  }
  ORVANE_LOG_INFO(log, "after");
  EXPECT_EQ(capture.await("within").activity, "outer > inner");
  EXPECT_EQ(capture.await("elsewhere").activity, "");
  EXPECT_EQ(capture.await("after").activity, "outer");
}

TEST(Log, CallsTheSinkOutsideItsLockAndKeepsErrno) {
  setLogSink(LogLevel::kDebug, [](const LogRecord& /*record*/) {
    // The sink replaces itself while it runs, which could block if the log held its lock during
    // the call. Its change of errno must not reach the caller of `write`.
    resetLogSink();
    errno = EIO;
  });
  errno = ENOENT;
  Log("org.example", "Test").write(LogLevel::kDebug, "text");
  EXPECT_EQ(errno, ENOENT);
}

}  // namespace
}  // namespace orvane
