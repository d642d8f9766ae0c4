#pragma once

// Force-included into the Windows builds of the test programs. A few tests
// make FIFOs, symbolic links or pipes, which Windows does not have in that
// form: here those calls only fail, and scripts/windows/test.sh leaves the
// tests that need them out (scripts/windows/posix-only-tests.txt says why).
#ifdef _WIN32
#include <cerrno>
#include <csignal>

inline int mkfifo(const char*, int)
{
    errno = ENOSYS;
    return -1;
}
inline int symlink(const char*, const char*)
{
    errno = ENOSYS;
    return -1;
}
inline int pipe(int*)
{
    errno = ENOSYS;
    return -1;
}
#ifndef SIGPIPE
#define SIGPIPE 13
#endif
#endif
