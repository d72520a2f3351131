# Toolchain file for 64-bit ARM (arm64 / aarch64):
#   cmake -S . -B build-arm64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/arm64.cmake
set(KV_CROSS_ARCH arm64)
set(KV_CROSS_TRIPLET aarch64-linux-gnu)
set(KV_CROSS_PROCESSOR aarch64)
set(KV_CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/KvCrossToolchain.cmake)
