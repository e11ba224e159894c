// The preparation of a target that needs nothing but the temporary home: compiled into every target
// that does not define LLVMFuzzerInitialize itself (see zev_add_fuzzer's PREPARO_PROPRIO).
#include "comum/Fuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zev::fuzz::preparaAmbiente();
    return 0;
}
