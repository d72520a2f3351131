#include <cstdio>

#include "ArchiveLoadFuzz.h"
#include "Classes/persistence/zipUtility.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Diagnostics would dominate the run time; scratch files need no trip to the disk.
    if (!std::freopen("/dev/null", "w", stdout)) return 0;
    zipUtility::setDurableWrites(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzzArchiveLoad(data, size); }
