#pragma once
// The log file, "out.log": created empty at start-up. It holds the game's notices about files it passed
// over (a save that is not a regular file, say), each also said on standard error. Only a regular file of
// its own is kept as the log: a link (to a save, say), a second name of a file or anything not a regular
// file in its place is left untouched and said once on standard error, and the game plays without a log.
#include <mutex>
#include <set>
#include <string>

class Log {
public:
    // Creates or empties the file: 0, or 12 when it is not kept. The notices said before are forgotten, so
    // each start says its own.
    int open(const char* name);
    const std::string& fileName() const { return name_; }
    // Says line on standard error and as a line of the log (when it is kept), once per open: a file looked
    // at every frame or every listing is reported by its first look alone.
    void noteOnce(const std::string& line);

private:
    // Creates or empties name_ when it is the game's own; else false, with refused saying why when it is
    // not the game's own (empty when the system refused it).
    bool openOwn(std::string& refused);

    std::string name_;
    std::string path_;  // absolute, so a later change of working directory still finds it; "" when not open
    std::mutex mutex_;  // the loader thread may note too
    std::set<std::string> said_;
};
extern Log appLog;
