#pragma once
// The log file, "out.log": created empty at start-up; nothing writes to it, so there is no
// buffering to turn off.
#include <string>

class Log {
public:
    int open(const char* name);
    const std::string& fileName() const { return name_; }

private:
    std::string name_;
};
extern Log appLog;
