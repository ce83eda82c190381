#pragma once
// The log file, "out.log": created empty at start-up. It holds the game's notices about files it passed
// over (a save that is not a regular file, say), each also said on standard error.
#include <mutex>
#include <set>
#include <string>

class Log {
public:
    // Creates or truncates the file; the notices said before are forgotten, so each start says its own.
    int open(const char* name);
    const std::string& fileName() const { return name_; }
    // Says line on standard error and as a line of the log (when it opened as a regular file), once per
    // open: a file looked at every frame or every listing is reported by its first look alone.
    void noteOnce(const std::string& line);

private:
    std::string name_;
    std::string path_;  // absolute, so a later change of working directory still finds it; "" when not open
    std::mutex mutex_;  // the loader thread may note too
    std::set<std::string> said_;
};
extern Log appLog;
