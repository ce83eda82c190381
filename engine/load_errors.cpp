#include "engine/load_errors.h"

#include <mutex>

namespace {

// The loader thread records while the main thread may read: the list needs its own lock.
std::mutex& errorsMutex() {
    static std::mutex m;
    return m;
}

std::vector<std::string>& errorList() {
    static std::vector<std::string> list;
    return list;
}

}  // namespace

void recordLoadError(const std::string& path) {
    std::lock_guard<std::mutex> lock(errorsMutex());
    errorList().push_back(path);
}

std::vector<std::string> loadErrors() {
    std::lock_guard<std::mutex> lock(errorsMutex());
    return errorList();
}

void clearLoadErrors() {
    std::lock_guard<std::mutex> lock(errorsMutex());
    errorList().clear();
}
