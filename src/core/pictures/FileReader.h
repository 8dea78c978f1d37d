#pragma once

#include "platform/FileSystem.h"

#include <QIODevice>

// An opened file as Qt's devices read it, buffered, with a position of its own: a photo's file is opened
// once, and the window's thread and the decode worker each read it through a reader of their own at once.

/// Reads an opened file from its start; the file must outlive the reader.
class FileReader : public QIODevice
{
public:
    explicit FileReader(const FileSystem::ReadOnlyFile &file);

    bool isSequential() const override { return false; }
    qint64 size() const override;
    bool seek(qint64 position) override;

protected:
    qint64 readData(char *data, qint64 most) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    const FileSystem::ReadOnlyFile &m_file;
    qint64 m_at = 0; // where the next read of the file starts, past what Qt's buffer holds
};
