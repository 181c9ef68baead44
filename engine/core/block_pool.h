#pragma once
#include <cstddef>

namespace eng::pool {

// Memory for what a running game makes and lets go over and over (routines, components added by code):
// blocks of a few sizes, kept on free lists when they are let go and handed out again, so that a frame
// that starts a routine or adds a tween does not reach the heap. A block larger than the largest size
// comes from the heap. Each thread keeps its own lists (the scene check builds on several threads); a
// block may be let go on another thread than the one that took it. The sanitizer builds take every block
// from the heap, so that a use after the end is caught.
void* take(std::size_t bytes);
void give(void* block, std::size_t bytes) noexcept;

}  // namespace eng::pool
