// OpenCASCADE's hidden-line removal keeps a few one-byte blocks that its
// data structure allocates for empty tables and never frees (inside
// libTKHLR, not in our code). The leak checker of the sanitizer build is
// told to pass over exactly those; every other leak still fails the tests.
extern "C" const char* __lsan_default_suppressions() { return "leak:HLRBRep_Data::HLRBRep_Data\n"; }
