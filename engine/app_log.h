#pragma once
// The log file, "out.log": created empty at start-up; nothing writes to it.
#include <string>

class Log {
public:
    int open(const char* name);
    // Start-up turns buffering off; nothing is ever written, so there is nothing to buffer.
    void setBuffering(bool /*on*/) {}
    const std::string& fileName() const { return name_; }

private:
    std::string name_;
};
extern Log appLog;
