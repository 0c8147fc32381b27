// The run-time dispatch sees what the processor has: a build whose check went
// wrong would pass every other test on the plain lanes, only slower.
#include <gtest/gtest.h>

#include "bombardment_fast.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>

namespace quellstone {
namespace {

// Asked of the processor itself: it has AVX2, and the system saves the 256-bit
// registers on a switch of threads (XCR0 bits 1 and 2).
bool processorAndSystemRunAvx2() {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return false;
  if ((ecx & bit_OSXSAVE) == 0 || (ecx & bit_AVX) == 0) return false;
  unsigned xcr0 = 0, xcr0High = 0;
  __asm__("xgetbv" : "=a"(xcr0), "=d"(xcr0High) : "c"(0));
  if ((xcr0 & 0b110u) != 0b110u) return false;
  if (!__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx)) return false;
  return (ebx & bit_AVX2) != 0;
}

TEST(CpuDispatch, Avx2KernelIsAvailableExactlyWhereItCanRun) {
  EXPECT_EQ(bombardmentKernelAvailable(BombardmentKernel::Avx2), processorAndSystemRunAvx2());
}

}  // namespace
}  // namespace quellstone
#endif
