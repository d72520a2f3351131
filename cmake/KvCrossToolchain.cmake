# Shared part of the ARM toolchain files (cmake/arm64.cmake, cmake/armhf.cmake). They set
# KV_CROSS_ARCH, KV_CROSS_TRIPLET, KV_CROSS_PROCESSOR and KV_CROSS_QEMU and include this file.
#
# The compiler is Debian's cross g++ (g++-<triplet>); the target's libraries are the sysroot that
# `scripts/setup --arch <arch>` unpacks (default /opt/kv-cross/<arch>, or $KV_CROSS_ROOT/<arch>).
# Test programs run under qemu-user with that sysroot as the target's root. Build-time tools (the
# resource baker, the analyser that writes the paytable report) are not cross-built: they come
# from a native build, KV_HOST_TOOLS_DIR (default build/bin of the source tree).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${KV_CROSS_PROCESSOR})

if(DEFINED ENV{KV_CROSS_ROOT})
  set(kv_cross_root_default $ENV{KV_CROSS_ROOT})
else()
  set(kv_cross_root_default /opt/kv-cross)
endif()
set(KV_CROSS_SYSROOT ${kv_cross_root_default}/${KV_CROSS_ARCH} CACHE PATH "Sysroot of the target's libraries")
if(NOT EXISTS ${KV_CROSS_SYSROOT}/usr/include/${KV_CROSS_TRIPLET})
  message(FATAL_ERROR "No ${KV_CROSS_ARCH} sysroot in ${KV_CROSS_SYSROOT}: run scripts/setup --arch ${KV_CROSS_ARCH}")
endif()

set(CMAKE_C_COMPILER ${KV_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${KV_CROSS_TRIPLET}-g++)
set(CMAKE_SYSROOT ${KV_CROSS_SYSROOT})
set(CMAKE_LIBRARY_ARCHITECTURE ${KV_CROSS_TRIPLET})

set(CMAKE_FIND_ROOT_PATH ${KV_CROSS_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the target's .pc files and prefixes their paths with the sysroot.
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${KV_CROSS_SYSROOT})
set(ENV{PKG_CONFIG_LIBDIR}
    "${KV_CROSS_SYSROOT}/usr/lib/${KV_CROSS_TRIPLET}/pkgconfig:${KV_CROSS_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Programs that run at test time run under the emulator, with the sysroot as their root.
find_program(KV_QEMU ${KV_CROSS_QEMU} REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${KV_QEMU} -L ${KV_CROSS_SYSROOT})

if(DEFINED ENV{KV_HOST_TOOLS_DIR})
  set(kv_host_tools_default $ENV{KV_HOST_TOOLS_DIR})
else()
  get_filename_component(kv_host_tools_default ${CMAKE_CURRENT_LIST_DIR}/../build/bin ABSOLUTE)
endif()
set(KV_HOST_TOOLS_DIR ${kv_host_tools_default} CACHE PATH "Native build tools (baker, kestravane-analyze)")
