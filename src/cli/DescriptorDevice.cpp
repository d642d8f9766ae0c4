/*
 * Repeats write(2) until the whole block is out, going on after partial writes and signals.
 */
#include "DescriptorDevice.h"

#include <cerrno>

#include <unistd.h>

DescriptorDevice::DescriptorDevice(int fd) : fd_(fd) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

qint64 DescriptorDevice::writeData(const char* data, qint64 size)
{
    for (qint64 done = 0; done < size;) {
        const ssize_t written = ::write(fd_, data + done, std::size_t(size - done));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A return of 0 sets no errno, so EIO keeps error_ from staying 0.
            error_ = written < 0 ? errno : EIO;
            return -1;
        }
        done += written;
    }
    return size;
}
