// SPDX-License-Identifier: GPL-3.0-or-later
// The text interface of every text field of the window, the combo boxes'
// edit fields included, asked what a screen reader asks: the character,
// word, sentence and line at, before and after every offset from the cursor
// (-2) and the end (-1) to past the end, and the text's attributes, on empty
// and full texts. Qt 6.4's own line edit never returned from the word at the
// end of the text; a watchdog bounds every call and names the one that hangs.
// Also the words a screen reader reads while the cursor moves by words.

#include "window_fixture.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <mutex>
#include <set>
#include <thread>

using zefra::test::control;

Q_DECLARE_METATYPE(QAccessible::TextBoundaryType)

namespace {

// Ends the test program when the call it watches has not returned in time:
// a call stuck in a loop on the GUI thread cannot be stopped from there.
class Watchdog {
public:
    explicit Watchdog(QByteArray call)
        : call_(std::move(call))
        , thread_([this] { watch(); }) {}
    ~Watchdog() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        returned_.notify_one();
        thread_.join();
    }
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

private:
    void watch() {
        std::unique_lock lock(mutex_);
        if (!returned_.wait_for(lock, std::chrono::seconds(5), [this] { return done_; })) {
            std::fprintf(stderr, "FAIL: no answer within 5 s from %s\n", call_.constData());
            std::fflush(stderr);
            std::_Exit(EXIT_FAILURE);
        }
    }

    QByteArray call_;
    std::mutex mutex_;
    std::condition_variable returned_;
    bool done_ = false;
    std::thread thread_;
};

struct Answer {
    QString text;
    int start = -2;
    int end = -2;
};

enum class Where { At, Before, After };

Answer ask(QAccessibleTextInterface *text, Where where, int offset,
           QAccessible::TextBoundaryType type) {
    Answer answer;
    const Watchdog watchdog(QByteArrayLiteral("a text query at offset ") +
                            QByteArray::number(offset));
    switch (where) {
    case Where::At:
        answer.text = text->textAtOffset(offset, type, &answer.start, &answer.end);
        break;
    case Where::Before:
        answer.text = text->textBeforeOffset(offset, type, &answer.start, &answer.end);
        break;
    case Where::After:
        answer.text = text->textAfterOffset(offset, type, &answer.start, &answer.end);
        break;
    }
    return answer;
}

constexpr std::array kBoundaries{QAccessible::CharBoundary, QAccessible::WordBoundary,
                                 QAccessible::SentenceBoundary, QAccessible::LineBoundary,
                                 QAccessible::ParagraphBoundary};

} // namespace

class TextInterfaceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(fixture_->show());
        QAccessible::setActive(true);
    }

    void everyQueryAnswersAtEveryOffset_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        const QStringList fields{QStringLiteral("TxtF"), QStringLiteral("TxtDimOgg"),
                                 QStringLiteral("CmbD"), QStringLiteral("CmbFormato")};
        const QStringList texts{QString(),
                                QStringLiteral("2000"),
                                QStringLiteral("0,5"),
                                QStringLiteral("200a"),
                                QStringLiteral("24 x 36"),
                                QStringLiteral(" 1.5  x ")};
        for (const QString &field : fields) {
            for (const QString &text : texts) {
                QTest::addRow("%s \"%s\"", qPrintable(field), qPrintable(text)) << field << text;
            }
        }
    }
    void everyQueryAnswersAtEveryOffset() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QLineEdit *edit = lineEdit(field);
        edit->setText(text);
        QAccessibleTextInterface *iface = textOf(edit);
        QVERIFY(iface != nullptr);
        const int length = static_cast<int>(text.size());
        {
            const Watchdog watchdog("characterCount");
            QCOMPARE(iface->characterCount(), length);
        }
        for (int offset = -2; offset <= length + 2; ++offset) {
            // -2 is the cursor, -1 the end; past the end there is nothing.
            const int at = offset == -2 ? edit->cursorPosition() : offset == -1 ? length : offset;
            const bool inside = at >= 0 && at <= length;
            for (const QAccessible::TextBoundaryType type : kBoundaries) {
                for (const Where where : {Where::At, Where::Before, Where::After}) {
                    const Answer answer = ask(iface, where, offset, type);
                    const QByteArray what = QByteArray::number(offset) + " type " +
                                            QByteArray::number(type) + " where " +
                                            QByteArray::number(static_cast<int>(where));
                    if (!inside) {
                        QVERIFY2(answer.text.isEmpty() && answer.start == -1 && answer.end == -1,
                                 what);
                        continue;
                    }
                    QVERIFY2(0 <= answer.start && answer.start <= answer.end &&
                                 answer.end <= length,
                             what);
                    QCOMPARE(answer.text, text.mid(answer.start, answer.end - answer.start));
                    if (where == Where::At && at < length) {
                        QVERIFY2(answer.start <= at && at < answer.end, what);
                    }
                    if (where == Where::Before) {
                        QVERIFY2(answer.end <= std::max(at, 0) || answer.start == answer.end, what);
                    }
                    if (where == Where::After) {
                        QVERIFY2(answer.start >= at, what);
                    }
                }
            }
            // One run of attributes over the whole text.
            int start = -2;
            int end = -2;
            {
                const Watchdog watchdog("attributes");
                iface->attributes(offset, &start, &end);
            }
            QCOMPARE(start, inside ? 0 : -1);
            QCOMPARE(end, inside ? length : -1);
        }
    }

    // What a screen reader reads as the cursor moves: the word at an offset
    // runs from its start to the next word's; at the end it is the last one.
    void wordsAreWhatIsRead_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("word");
        QTest::newRow("a number whole") << QStringLiteral("2000") << 2 << QStringLiteral("2000");
        QTest::newRow("at the end") << QStringLiteral("2000") << 4 << QStringLiteral("2000");
        QTest::newRow("decimal comma") << QStringLiteral("0,5") << 2 << QStringLiteral("5");
        QTest::newRow("before the comma") << QStringLiteral("0,5") << 0 << QStringLiteral("0");
        QTest::newRow("after the sign") << QStringLiteral("-45,25") << 4 << QStringLiteral("25");
        QTest::newRow("letter after digits")
            << QStringLiteral("200a") << 4 << QStringLiteral("200a");
        QTest::newRow("blank with its word")
            << QStringLiteral("24 x 36") << 2 << QStringLiteral("24 ");
        QTest::newRow("last word at the end")
            << QStringLiteral("24 x 36") << 7 << QStringLiteral("36");
        QTest::newRow("empty") << QString() << 0 << QString();
    }
    void wordsAreWhatIsRead() {
        QFETCH(QString, text);
        QFETCH(int, offset);
        QFETCH(QString, word);
        QLineEdit *edit = lineEdit(QStringLiteral("TxtF"));
        edit->setText(text);
        QCOMPARE(ask(textOf(edit), Where::At, offset, QAccessible::WordBoundary).text, word);
    }

    // The characters and words a screen reader reads are those the caret
    // passes over: an item runs from one stop of the line edit's own caret
    // (the arrow keys, with Ctrl for words; Home and End for the line) to the
    // next, from wherever the caret starts.
    void itemsEndWhereTheCaretStops_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        const QStringList fields{QStringLiteral("TxtF"), QStringLiteral("TxtDimOgg"),
                                 QStringLiteral("CmbD"), QStringLiteral("CmbFormato")};
        const QStringList texts{QString(),
                                QStringLiteral("2000"),
                                QStringLiteral("0,5"),
                                QStringLiteral("-45,25"),
                                QStringLiteral("-30"),
                                QStringLiteral("+12,"),
                                QStringLiteral("1.000,5"),
                                QStringLiteral("2,,5"),
                                QStringLiteral("200a"),
                                QStringLiteral("24 x 36"),
                                QStringLiteral(" 1.5  x "),
                                QStringLiteral("   "),
                                QStringLiteral("- 30 ,5"),
                                QStringLiteral("5\u00b0 3'")};
        for (const QString &field : fields) {
            for (const QString &text : texts) {
                QTest::addRow("%s \"%s\"", qPrintable(field), qPrintable(text)) << field << text;
            }
        }
    }
    void itemsEndWhereTheCaretStops() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QLineEdit *edit = lineEdit(field);
        edit->setText(text);
        edit->setFocus();
        QAccessibleTextInterface *iface = textOf(edit);
        const int length = static_cast<int>(text.size());
        struct Keys {
            QAccessible::TextBoundaryType type;
            Qt::Key forward;
            Qt::Key backward;
            Qt::KeyboardModifiers modifiers;
        };
        const std::array keys{
            Keys{QAccessible::CharBoundary, Qt::Key_Right, Qt::Key_Left, Qt::NoModifier},
            Keys{QAccessible::WordBoundary, Qt::Key_Right, Qt::Key_Left, Qt::ControlModifier},
            Keys{QAccessible::LineBoundary, Qt::Key_End, Qt::Key_Home, Qt::NoModifier},
        };
        for (const Keys &key : keys) {
            // Every stop of the caret, from every offset, both ways.
            std::set<int> stops{0, length};
            for (int from = 0; from <= length; ++from) {
                for (const Qt::Key move : {key.forward, key.backward}) {
                    edit->setCursorPosition(from);
                    QTest::keyClick(edit, move, key.modifiers);
                    stops.insert(edit->cursorPosition());
                }
            }
            // The item holding an offset, from the stop at or before it to the
            // next one; at the end, an empty character or the last word.
            const auto itemAt = [&](int offset) {
                if (offset == length && key.type == QAccessible::CharBoundary) {
                    return std::pair(length, length);
                }
                const int inside = std::max(0, offset == length ? offset - 1 : offset);
                const int start = *std::prev(stops.upper_bound(inside));
                const auto next = stops.upper_bound(inside);
                return std::pair(start, next != stops.end() ? *next : length);
            };
            for (int offset = 0; offset <= length; ++offset) {
                const QByteArray what = "offset " + QByteArray::number(offset) + " type " +
                                        QByteArray::number(key.type);
                const auto [start, end] = itemAt(offset);
                const Answer at = ask(iface, Where::At, offset, key.type);
                QCOMPARE(std::pair(at.start, at.end), std::pair(start, end));
                QVERIFY2(at.text == text.mid(start, end - start), what);
                const auto before = start > 0 ? itemAt(start - 1) : std::pair(0, 0);
                const Answer previous = ask(iface, Where::Before, offset, key.type);
                QVERIFY2(std::pair(previous.start, previous.end) == before, what);
                const auto after = end < length ? itemAt(end) : std::pair(length, length);
                const Answer following = ask(iface, Where::After, offset, key.type);
                QVERIFY2(std::pair(following.start, following.end) == after, what);
            }
        }
    }

    void charactersAndLines() {
        QLineEdit *edit = lineEdit(QStringLiteral("CmbFormato"));
        edit->setText(QStringLiteral("24 x 36"));
        QAccessibleTextInterface *iface = textOf(edit);
        const Answer last = ask(iface, Where::At, 6, QAccessible::CharBoundary);
        QCOMPARE(last.text, QStringLiteral("6"));
        const Answer end = ask(iface, Where::At, 7, QAccessible::CharBoundary);
        QVERIFY(end.text.isEmpty() && end.start == 7 && end.end == 7);
        QCOMPARE(ask(iface, Where::Before, 7, QAccessible::CharBoundary).text, QStringLiteral("6"));
        QCOMPARE(ask(iface, Where::At, 3, QAccessible::LineBoundary).text,
                 QStringLiteral("24 x 36"));
        QCOMPARE(ask(iface, Where::After, 3, QAccessible::LineBoundary).text, QString());
    }

    void cursorAndSelectionAreTheField() {
        QLineEdit *edit = lineEdit(QStringLiteral("TxtF"));
        edit->setText(QStringLiteral("2000"));
        QAccessibleTextInterface *iface = textOf(edit);
        iface->setSelection(0, 1, 3);
        QCOMPARE(edit->selectedText(), QStringLiteral("00"));
        int start = 0;
        int end = 0;
        iface->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(1, 3));
        iface->removeSelection(0);
        QCOMPARE(iface->selectionCount(), 0);
        iface->setCursorPosition(2);
        QCOMPARE(edit->cursorPosition(), 2);
        QCOMPARE(iface->cursorPosition(), 2);
        // The character under the cursor is where the field draws it.
        const QRect rect = iface->characterRect(2);
        QVERIFY(!rect.isEmpty());
        QCOMPARE(iface->offsetAtPoint(QPoint(rect.left() + 1, rect.center().y())), 2);
    }

private:
    QLineEdit *lineEdit(const QString &field) {
        if (auto *combo = control<QComboBox>(fixture_->window, field.toStdString())) {
            return combo->lineEdit();
        }
        return control<QLineEdit>(fixture_->window, field.toStdString());
    }
    static QAccessibleTextInterface *textOf(QLineEdit *edit) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(edit);
        return iface != nullptr ? iface->textInterface() : nullptr;
    }

    std::unique_ptr<zefra::test::WindowFixture> fixture_ =
        std::make_unique<zefra::test::WindowFixture>();
};

QTEST_MAIN(TextInterfaceTest)

#include "text_interface_test.moc"
