#pragma once

#include <QIODevice>

// Writes straight to a descriptor and keeps the reason of a failed write, so
// that a full device or a closed pipe is reported, never taken for success.
class DescriptorDevice : public QIODevice {
public:
    explicit DescriptorDevice(int fd);
    int Error() const { return error_; }  // errno of the first failed write, or 0

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    int fd_;
    int error_ = 0;
};
