#pragma once
// returnLargeBuffersOnFree: large heap blocks (a quarter megabyte and up) are mapped on
// their own and go back to the system as soon as they are freed. The C library otherwise
// raises that threshold after the first large free, and the megabytes of scratch buffers
// that rendering the sounds frees on worker threads would stay resident for the whole run.
// Call once at start, before the workers; any thread.

namespace platform {

void returnLargeBuffersOnFree();

} // namespace platform
