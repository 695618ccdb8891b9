#pragma once
// The processes that a test's program left running, found by a marker in their environment: a
// variable given to the program, which every process started from it inherits (a bus that the
// D-Bus library launched for it too, after it has left its parent).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <csignal>

// Ends the processes that carry `marker` ("NAME=value") in their environment and returns their
// command lines: none where the program left nothing behind.
inline QStringList endProcessesWith(const QByteArray &marker)
{
    const auto read = [](const QString &file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    QStringList found;
    for (const QFileInfo &process : QDir(QStringLiteral("/proc")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        const int pid = process.fileName().toInt(&isNumber);
        if (!isNumber || !read(process.filePath() + QStringLiteral("/environ")).split('\0').contains(marker))
            continue;
        found << QString::fromUtf8(read(process.filePath() + QStringLiteral("/cmdline"))).replace(QChar(0), QChar(' ')).trimmed();
        ::kill(pid, SIGKILL);
    }
    return found;
}
