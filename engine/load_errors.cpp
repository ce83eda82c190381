/*
 * Keeps one process-wide record of distinct paths behind a mutex: the set decides whether a path
 * is new and supplies the count, while the capped vector keeps first-seen order.
 */
#include "engine/load_errors.h"

#include <mutex>
#include <unordered_set>

namespace {

struct LoadErrors {
    std::mutex mutex;  // the loader thread records while the main thread may read
    std::unordered_set<std::string> seen;
    std::vector<std::string> inOrder;  // the first kLoadErrorsKept of seen
};

LoadErrors& errors() {
    static LoadErrors e;
    return e;
}

}  // namespace

void recordLoadError(const std::string& path) {
    LoadErrors& e = errors();
    std::lock_guard<std::mutex> lock(e.mutex);
    if (!e.seen.insert(path).second) return;
    if (e.inOrder.size() < kLoadErrorsKept) e.inOrder.push_back(path);
}

std::vector<std::string> loadErrors() {
    LoadErrors& e = errors();
    std::lock_guard<std::mutex> lock(e.mutex);
    // Returns a copy made under the lock, so later recording cannot disturb the caller's list.
    return e.inOrder;
}

size_t loadErrorCount() {
    LoadErrors& e = errors();
    std::lock_guard<std::mutex> lock(e.mutex);
    return e.seen.size();
}

void clearLoadErrors() {
    LoadErrors& e = errors();
    std::lock_guard<std::mutex> lock(e.mutex);
    // Both containers empty under one lock, keeping order and count in step.
    e.seen.clear();
    e.inOrder.clear();
}
