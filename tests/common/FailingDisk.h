#pragma once
#include <QString>

// A disk that fails under the program: while a FailingDisk is failing, every read of the
// database's files answers the engine's I/O error, as a disk that returns EIO does. The reads of
// the file, the locks that begin a read and the locks of the log's shared index all fail, so that
// no read is answered from what a connection holds in memory either. Writes fail with them.
//
// The switch stands between the engine and the operating system as the engine's default file
// layer, for every connection opened after the first FailingDisk was made: make one before the
// window under test connects, then fail() and heal() it around the steps to be tried, or
// failStatement() to fail one read of a step whose other reads are sound.
//
// The statements are counted as they begin to run (each read of a grid's block, a count, a step,
// a check), so that a test can fail each read of a window's opening in turn: statements() after a
// sound opening tells how many there are, failFrom(n) fails the nth and every one after it, and
// failStatement({}, n) the nth alone, as a passing fault does.
class FailingDisk
{
public:
    FailingDisk();    // sound
    ~FailingDisk();   // sound again
    FailingDisk(const FailingDisk &) = delete;
    FailingDisk &operator=(const FailingDisk &) = delete;

    void fail();
    // From the `nth` statement (counted from 1) that begins after this call on, every read fails,
    // until heal().
    void failFrom(int nth);
    // Fails the `nth` statement whose text holds `sql` (any statement when `sql` is empty), and
    // only it: the next statement finds the disk sound again. Statements of connections opened
    // after the first FailingDisk was made. The text is the one the engine runs, in which Qt's
    // driver has written each "?" as ":0", ":1", …: give the part of a statement before its
    // first value.
    void failStatement(const QString &sql, int nth = 1);
    void heal();
    // How many statements began since the last fail(), failFrom(), failStatement() or heal().
    int statements() const;
    // Whether the layer stands under the connections (the engine took it).
    bool isInstalled() const;

    // How a window's database message for such a read begins (the engine's words follow).
    static QString shownText() { return QStringLiteral("读写数据库文件时出错。"); }
};
