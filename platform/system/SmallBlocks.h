#pragma once
// Room for small heap blocks (8 to 48 bytes, in steps of 8), taken from slabs that hold blocks of
// one size. The general allocator puts a header before every block and gives none smaller than 32
// bytes; a grid's hundreds of thousands of short texts would spend a third of their memory on that.
// A slab whose blocks are all given back is returned to the system. Safe to use from any thread.
#include <cstddef>

namespace SmallBlocks {

constexpr std::size_t kLargestBlock = 48;

// A block of at least Bytes bytes (1 .. kLargestBlock), aligned to 8.
void* Take(std::size_t Bytes);
// Gives back a block Take gave for the same Bytes.
void Give(void* Block, std::size_t Bytes) noexcept;

}  // namespace SmallBlocks
