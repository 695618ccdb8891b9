#include "NumberBox.h"
#include "InputMethod.h"
#include "Messages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace ui {

bool numberKeyPasses(int qtKey, Qt::KeyboardModifiers modifiers, NumberKind kind)
{
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return true;
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return true;
    case Qt::Key_Period:
        return kind == NumberKind::Decimal;
    case Qt::Key_Comma:
        return kind == NumberKind::Decimal && modifiers.testFlag(Qt::KeypadModifier);
    default:
        return false;
    }
}

namespace {

constexpr const char *filterName = "qlsw_number_box";

// Text that reaches the box otherwise than by its keys (an input method's commit) passes as the
// keys that type it would: digits, and in decimal boxes the decimal point.
bool numberTextPasses(QStringView text, NumberKind kind)
{
    for (const QChar c : text) {
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && !(kind == NumberKind::Decimal && c == QLatin1Char('.')))
            return false;
    }
    return true;
}

bool isKeypadComma(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Comma && key->modifiers().testFlag(Qt::KeypadModifier);
}

class NumberBoxFilter final : public QObject
{
public:
    NumberBoxFilter(QLineEdit *box, NumberKind kind, const QString &message, const QString &title)
        : QObject(box), m_box(box)
    {
        setObjectName(QLatin1String(filterName));
        configure(kind, message, title);
    }

    void configure(NumberKind kind, const QString &message, const QString &title)
    {
        m_kind = kind;
        m_message = message;
        m_title = title;
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_box)
            return false;
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // Keys held while the focus came or went belong to another box.
            m_pressed.clear();
            return false;
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress: {
            if (m_writingPoint)
                return false;
            // A press taken by a shortcut arrives only as ShortcutOverride; it was still a
            // key pressed in this box.
            // The keys of an access-key chord (Alt and what is pressed with it) are no typing:
            // not judged, and a chord that no button takes writes nothing into the box.
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Alt || key->modifiers().testFlag(Qt::AltModifier)) {
                m_pressed.remove(keyId(key));
                return event->type() == QEvent::KeyPress && key->key() != Qt::Key_Alt;
            }
            m_pressed.insert(keyId(key), Press{key->key(), key->modifiers()});
            if (event->type() == QEvent::KeyPress && m_kind == NumberKind::Decimal && isKeypadComma(key)) {
                writePoint(key);
                return true;
            }
            return false;
        }
        case QEvent::InputMethodQuery:
            // No composition: the keys come to the box as keys, and are judged.
            answerNoInputMethod(m_box, static_cast<QInputMethodQueryEvent *>(event));
            return true;
        case QEvent::InputMethod: {
            const auto *input = static_cast<QInputMethodEvent *>(event);
            if (!numberTextPasses(input->commitString(), m_kind)) {
                refuse();
                return true;
            }
            if (input->preeditString().isEmpty() && input->attributes().isEmpty())
                return false;
            sendWithoutComposition(m_box, input, true);
            return true;
        }
        case QEvent::KeyRelease: {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->isAutoRepeat())
                return false;
            const auto found = m_pressed.constFind(keyId(key));
            if (found == m_pressed.cend())
                return false;
            const Press press = *found;
            m_pressed.erase(found);
            if (numberKeyPasses(press.key, press.modifiers, m_kind))
                return false;
            refuse();
            return true;
        }
        default:
            return false;
        }
    }

private:
    struct Press {
        int key;
        Qt::KeyboardModifiers modifiers;
    };

    // The physical key where the platform tells it, so that a press and its release match even
    // when a modifier changed in between (Shift+1 pressed as '!', released as '1'); the Qt key
    // otherwise.
    static quint64 keyId(const QKeyEvent *key)
    {
        if (key->nativeScanCode() != 0)
            return quint64(key->nativeScanCode()) | (quint64(1) << 32);
        return quint64(uint(key->key()));
    }

    // The keypad's decimal key of a layout that makes it a comma writes the decimal point that
    // the bookings read.
    void writePoint(const QKeyEvent *key)
    {
        QKeyEvent point(QEvent::KeyPress, Qt::Key_Period, key->modifiers(), key->nativeScanCode(),
                        key->nativeVirtualKey(), key->nativeModifiers(), QStringLiteral("."), key->isAutoRepeat(),
                        static_cast<quint16>(key->count()), key->device());
        m_writingPoint = true;
        QCoreApplication::sendEvent(m_box, &point);
        m_writingPoint = false;
    }

    void refuse()
    {
        m_pressed.clear();
        const QPointer<QLineEdit> box = m_box;
        warning(box->window(), m_title, m_message);
        if (!box)
            return;
        box->clear();
        box->setFocus(Qt::OtherFocusReason);
    }

    QLineEdit *m_box;
    NumberKind m_kind = NumberKind::Whole;
    QString m_message;
    QString m_title;
    QHash<quint64, Press> m_pressed;
    bool m_writingPoint = false;
};

} // namespace

void installNumberBox(QLineEdit *box, NumberKind kind, const QString &message, const QString &title)
{
    if (auto *existing = box->findChild<NumberBoxFilter *>(QLatin1String(filterName),
                                                            Qt::FindDirectChildrenOnly)) {
        existing->configure(kind, message, title);
        return;
    }
    box->installEventFilter(new NumberBoxFilter(box, kind, message, title));
}

} // namespace ui
