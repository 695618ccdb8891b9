#include "TextLimit.h"

#include <QLineEdit>
#include <QValidator>

namespace ui {

namespace {

bool isPairAt(QStringView text, qsizetype i)
{
    return i >= 0 && i + 1 < text.size() && text[i].isHighSurrogate() && text[i + 1].isLowSurrogate();
}

// The first `most` characters of `text`.
QString leadingCharacters(const QString &text, qsizetype most)
{
    qsizetype end = 0;
    for (qsizetype count = 0; end < text.size() && count < most; ++count)
        end += isPairAt(text, end) ? 2 : 1;
    return text.left(end);
}

// What an edit puts in is found by comparing the new text with the one the box held before
// (kept from textChanged); of that only as many whole characters as fit are kept. A text the
// program sets (setText, which leaves the box unmodified) keeps its first characters that fit.
class CharacterLimit final : public QValidator
{
public:
    CharacterLimit(QLineEdit *box, int most)
        : QValidator(box), m_box(box), m_most(most), m_before(box->text())
    {
        connect(box, &QLineEdit::textChanged, this, [this](const QString &text) { m_before = text; });
    }

    State validate(QString &input, int &pos) const override
    {
        if (characterCount(input) <= m_most)
            return Acceptable;
        if (!m_box->isModified()) {
            input = leadingCharacters(input, m_most);
            pos = int(std::min<qsizetype>(pos, input.size()));
            return Acceptable;
        }
        // The edit replaced what stands between the common beginning and the common end of the
        // two texts; neither border falls inside a character.
        const qsizetype shorter = std::min(input.size(), m_before.size());
        qsizetype head = 0;
        while (head < shorter && input[head] == m_before[head])
            ++head;
        if (isPairAt(input, head - 1))
            --head;
        qsizetype tail = 0;
        while (tail < shorter - head && input[input.size() - 1 - tail] == m_before[m_before.size() - 1 - tail])
            ++tail;
        if (tail > 0 && isPairAt(input, input.size() - tail - 1))
            --tail;
        const QString kept = input.first(head);
        const QString rest = input.last(tail);
        const qsizetype room = m_most - characterCount(kept) - characterCount(rest);
        const QString added = leadingCharacters(input.sliced(head, input.size() - head - tail), std::max<qsizetype>(room, 0));
        if (added.isEmpty())
            return Invalid;   // the box undoes the edit
        input = kept + added + rest;
        pos = int(head + added.size());
        return Acceptable;
    }

private:
    QLineEdit *m_box;
    int m_most;
    QString m_before;
};

} // namespace

qsizetype characterCount(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++count)
        i += isPairAt(text, i) ? 2 : 1;
    return count;
}

void limitCharacters(QLineEdit *box, int most)
{
    box->setValidator(new CharacterLimit(box, most));
    if (characterCount(box->text()) > most)
        box->setText(box->text());   // cut by the limit
}

} // namespace ui
