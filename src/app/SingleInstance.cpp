#include "app/SingleInstance.h"

#include <QDir>
#include <QLockFile>
#include <memory>

#include "platform/Profile.h"

namespace {
std::unique_ptr<QLockFile>& lock() {
    static std::unique_ptr<QLockFile> instance;
    return instance;
}
}  // namespace

bool acquireSingleInstance() {
    if (lock())
        return true;
    QDir().mkpath(windowsFolder());
    auto file = std::make_unique<QLockFile>(windowsFolder() + QStringLiteral("/velmoran.lock"));
    // A lock is stale only when its process is gone, however long it ran.
    file->setStaleLockTime(0);
    if (file->tryLock(0)) {
        lock() = std::move(file);
        return true;
    }
    // Only a lock held by a running instance refuses the start; a folder where
    // no lock can be made does not keep the user out.
    return file->error() != QLockFile::LockFailedError;
}

void releaseSingleInstance() {
    lock().reset();
}
