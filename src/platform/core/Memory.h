#pragma once
// How the C library's heap serves the game; call these once at start, before any worker
// thread, from any thread. Where the C library has no such settings they do nothing.
//
// returnLargeBuffersOnFree: large heap blocks (a quarter megabyte and up) are mapped on
// their own and go back to the system as soon as they are freed. The C library otherwise
// raises that threshold after the first large free, and the megabytes of scratch buffers
// that rendering the sounds frees on worker threads would stay resident for the whole run.
//
// keepThreadsOnOneHeap: every thread allocates from the one heap of the process. The C
// library otherwise gives each new thread (each picture raster's, the sounds' worker, the
// audio device's) a heap of its own that keeps what was freed in it for later, and the
// short-lived workers leave a dozen such heaps holding memory that nothing uses again.
//
// returnFreedMemory: gives the whole pages of the heap that nothing holds back to the
// system, after a burst of work that freed much of what it allocated between blocks kept
// (the first frame's rasters and their textures, each rendered effect's scratch buffers
// under its clip). Any thread, at any time; it walks the heap, so not once per frame.

namespace platform {

void returnLargeBuffersOnFree();
void keepThreadsOnOneHeap();
void returnFreedMemory();

} // namespace platform
