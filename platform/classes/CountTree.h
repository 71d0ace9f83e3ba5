#pragma once
// The counts of a row of parts (a list's blocks) kept as a binary indexed tree: the sum of the
// parts before one, and the part that holds the n-th unit of all of them, cost O(log parts), and
// so does changing one part's count. Node i (from 1) holds the sum of the parts i - lowbit(i) .. i - 1.
#include <bit>
#include <cstddef>
#include <vector>

class TCountTree {
 public:
  std::size_t size() const { return FNodes.size(); }

  // The parts' counts, laid out anew in O(parts).
  void Build(const std::vector<std::size_t>& Counts) {
    FNodes = Counts;
    for (std::size_t node = 1; node <= FNodes.size(); ++node) {
      const std::size_t parent = node + LowBit(node);
      if (parent <= FNodes.size()) FNodes[parent - 1] += FNodes[node - 1];
    }
  }

  // A part after the last.
  void PushBack(std::size_t Count) {
    const std::size_t node = FNodes.size() + 1;
    std::size_t sum = Count;
    // The new node also covers the nodes that end just before it, each twice as wide as the last.
    for (std::size_t width = 1; width < LowBit(node); width *= 2) sum += FNodes[node - width - 1];
    FNodes.push_back(sum);
  }

  // The last part goes; no node before it holds its count.
  void PopBack() { FNodes.pop_back(); }

  void Add(std::size_t Part, std::ptrdiff_t Delta) {
    for (std::size_t node = Part + 1; node <= FNodes.size(); node += LowBit(node)) {
      FNodes[node - 1] += static_cast<std::size_t>(Delta);  // wraps back for a negative Delta
    }
  }

  // The sum of the counts of the parts before Part.
  std::size_t SumBefore(std::size_t Part) const {
    std::size_t sum = 0;
    for (std::size_t node = Part; node > 0; node -= LowBit(node)) sum += FNodes[node - 1];
    return sum;
  }

  // The part that holds unit Unit (below the sum of all counts), and the units before that part.
  std::size_t PartOf(std::size_t Unit, std::size_t& Before) const {
    std::size_t node = 0;
    std::size_t left = Unit;
    for (std::size_t step = std::bit_floor(FNodes.size()); step > 0; step /= 2) {
      if (node + step <= FNodes.size() && FNodes[node + step - 1] <= left) {
        node += step;
        left -= FNodes[node - 1];
      }
    }
    Before = Unit - left;
    return node;
  }

 private:
  static std::size_t LowBit(std::size_t Node) { return Node & (~Node + 1); }

  std::vector<std::size_t> FNodes;
};
