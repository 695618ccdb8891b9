/*
 * Enters text into a widget the way a user does, by paste or by one key event per code point, and
 * writes a text's UTF-8 bytes as upper-case hex.
 */
#include "TextEntry.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>
#include <QtTest>

void enterText(QWidget *box, const QString &text, Entry how)
{
    box->setFocus();
    switch (how) {
    case Entry::Pasted:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        return;
    case Entry::Typed:
        // toUcs4 splits by code point, so each surrogate pair travels as one event text, not as
        // two halves.
        for (const char32_t character : text.toUcs4())
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString::fromUcs4(&character, 1), Qt::NoModifier);
        return;
    }
}

QString utf8Hex(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toHex().toUpper());
}
