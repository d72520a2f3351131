# Toolchain file for 32-bit ARM (armhf: ARMv7, hard-float; char is unsigned, long and pointers are
# 32 bits):
#   cmake -S . -B build-armhf -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/armhf.cmake
set(KV_CROSS_ARCH armhf)
set(KV_CROSS_TRIPLET arm-linux-gnueabihf)
set(KV_CROSS_PROCESSOR armv7l)
set(KV_CROSS_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/KvCrossToolchain.cmake)
