#pragma once
// A list of pointers that other threads may read: every access goes through LockList/UnlockList.
// Adding a pointer the list already holds is ignored, so each entry is listed once.
#include <mutex>
#include <unordered_set>
#include <vector>

class TThreadList {
 public:
  void Add(void* Item) {
    std::lock_guard<std::mutex> lock(FLock);
    if (FIndex.insert(Item).second) FItems.push_back(Item);
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(FLock);
    FItems.clear();
    FIndex.clear();
  }
  // The caller holds the lock until UnlockList.
  const std::vector<void*>& LockList() {
    FLock.lock();
    return FItems;
  }
  void UnlockList() { FLock.unlock(); }

 private:
  std::mutex FLock;
  std::vector<void*> FItems;
  std::unordered_set<void*> FIndex;
};
