// What the game asks of the memory allocator, so that what a screen frees goes back to the system.
#pragma once

namespace engine::allocator {

/// Before the first picture: blocks the size of a picture are mapped apart, and go back whole when freed.
/// Left alone, the allocator learns to keep them, and memory creeps up screen by screen.
void keepLargeBlocksApart();

/// Hands back every whole page that the allocator holds free, as when a screen has gone.
void giveBackFreedPages();

} // namespace engine::allocator
