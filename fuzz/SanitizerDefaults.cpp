// AddressSanitizer's defaults for the fuzz targets: two frames of each allocation's stack
// and a 16 MiB quarantine instead of 30 frames and 256 MiB. Every input allocates and frees
// a whole game scene; recording the long stacks and cycling the large quarantine through
// fresh pages cost about a third of each input. A report still names the faulting access
// in full; ASAN_OPTIONS=malloc_context_size=30 gives the whole allocation stack again when
// reproducing a finding.
extern "C" const char* __asan_default_options() { return "malloc_context_size=2:quarantine_size_mb=16"; }
