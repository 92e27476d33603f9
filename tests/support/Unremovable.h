/*
 * Makes a file impossible to remove for the object's lifetime. For a non-root user, it drops write
 * permission on the parent folder. Root is not stopped by permission bits, so for root it sets the
 * file's immutable flag through ioctl instead. The destructor undoes whichever was done. made()
 * reports whether it worked, and reason() gives the text for the errno that a removal should then
 * fail with.
 */
#pragma once

#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zor::test {

// A file the system refuses to remove, to root as well: an immutable file,
// or one in a folder without write permission. Removable again afterwards.
class Unremovable {
public:
    explicit Unremovable(const QString& path)
    {
        // error_ is the errno expected from a removal attempt: EACCES for the folder route and
        // EPERM for the immutable route.
        if (geteuid() != 0) {
            folder_ = QFileInfo(path).absolutePath().toLocal8Bit();
            made_ = chmod(folder_.constData(), 0555) == 0;
            error_ = EACCES;
            return;
        }
        // The descriptor stays open so the destructor can clear the flag on this same file.
        fd_ = open(path.toLocal8Bit().constData(), O_RDONLY);
        int flags = 0;
        if (fd_ >= 0 && ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            made_ = ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
        }
        error_ = EPERM;
    }
    ~Unremovable()
    {
        // The folder gets 0700 back, not whatever mode it had before.
        if (!folder_.isEmpty())
            chmod(folder_.constData(), 0700);
        if (fd_ < 0)
            return;
        int flags = 0;
        if (ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ioctl(fd_, FS_IOC_SETFLAGS, &flags);
        }
        close(fd_);
    }
    Unremovable(const Unremovable&) = delete;
    Unremovable& operator=(const Unremovable&) = delete;

    bool made() const { return made_; }
    QString reason() const { return QString::fromLocal8Bit(std::strerror(error_)); }

private:
    QByteArray folder_;
    int fd_ = -1;
    int error_ = 0;
    bool made_ = false;
};

} // namespace zor::test
