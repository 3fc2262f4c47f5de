/*
 * Tests which interface language is chosen and which texts the windows then carry. One table of
 * language lists is put through prefersEnglish; the other tests build the real forms and read
 * their widgets. A translator goes in before the windows are built and comes out before their
 * texts are checked, so the windows must keep the words they got while it was installed. Reversing
 * that order would leave Russian texts in the English checks.
 */
#include "dfawindow.h"
#include "helpwindow.h"
#include "translation.h"
#include "unit1.h"
#include "unit2.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>

namespace {

// Every caption, title, tooltip and menu text of a window, with the object it belongs to.
QStringList visibleTexts(QWidget *window) {
    QStringList texts{window->windowTitle()};
    for (const QWidget *widget : window->findChildren<QWidget *>())
        if (!widget->toolTip().isEmpty())
            texts << widget->objectName() + QLatin1String(".toolTip=") + widget->toolTip();
    // The object name goes into the string so that a failed check tells which widget it was. Empty
    // texts are added too and pass the Cyrillic check.
    for (const QLabel *label : window->findChildren<QLabel *>())
        texts << label->objectName() + QLatin1Char('=') + label->text();
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>())
        texts << button->objectName() + QLatin1Char('=') + button->text();
    for (const QAction *action : window->findChildren<QAction *>())
        texts << action->objectName() + QLatin1Char('=') + action->text();
    return texts;
}

// One letter from U+0400 to U+04FF is enough: "Шаг 1" gives true, "DFA" and an empty string give
// false.
bool hasCyrillic(const QString &text) {
    return text.contains(QRegularExpression(QStringLiteral("[\\x{0400}-\\x{04FF}]")));
}

} // namespace

//! The English interface and the Russian originals.
class TestTranslation : public QObject {
    Q_OBJECT

private slots:
    void languageChoice_data() {
        // QFETCH looks columns up by these names and types, so a change here has to be made in
        // languageChoice() as well.
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<bool>("english");
        QTest::newRow("English of the US") << QStringList{"en-US", "en-Latn-US", "en"} << true;
        QTest::newRow("English alone") << QStringList{"en"} << true;
        QTest::newRow("English of Britain, with underscore") << QStringList{"en_GB"} << true;
        QTest::newRow("Russian") << QStringList{"ru-RU", "ru-Cyrl-RU", "ru"} << false;
        QTest::newRow("C or POSIX locale") << QStringList{"C"} << false;
        QTest::newRow("none set") << QStringList{} << false;
        QTest::newRow("German only") << QStringList{"de-DE", "de"} << false;
        // German is passed over and "en-US" decides; in the next row "ru" comes first, so the
        // later "en" no longer counts.
        QTest::newRow("German, then English") << QStringList{"de-DE", "de", "en-US", "en"} << true;
        QTest::newRow("Russian, then English") << QStringList{"ru", "en"} << false;
        QTest::newRow("Estonian is not English") << QStringList{"et-EE"} << false;
        // "eng" rules out a bare test for the prefix "en": the language part must be exactly that,
        // alone or before "-" or "_".
        QTest::newRow("a language starting with en") << QStringList{"eng"} << false;
    }

    void languageChoice() {
        QFETCH(QStringList, uiLanguages);
        QFETCH(bool, english);
        QCOMPARE(prefersEnglish(uiLanguages), english);
    }

    void russianOriginalsWithoutATranslator() {
        TForm1 form1;
        TForm2 form2(&form1);
        QCOMPARE(form1.Button4->text(), QStringLiteral("Сохранить рисунок"));
        QCOMPARE(form1.Button5->text(), QStringLiteral("Экспорт..."));
        QCOMPARE(form1.Label1->text(), QStringLiteral("Высота"));
        QCOMPARE(form2.windowTitle(), QStringLiteral("Настройки для генерирования"));
        QCOMPARE(form2.Button2->text(), QStringLiteral("Отмена"));
    }

    // A newcomer learns what a button does by pointing at it, in either language.
    void everyButtonHasATooltip_data() {
        QTest::addColumn<bool>("english");
        QTest::newRow("Russian") << false;
        QTest::newRow("English") << true;
    }
    void everyButtonHasATooltip() {
        QFETCH(bool, english);
        // The destructor of a QTranslator also takes it off the application, so a check that fails
        // and returns early does not leave English on for the next test.
        QTranslator translator;
        if (english) {
            QVERIFY(loadEnglish(translator));
            QVERIFY(QCoreApplication::installTranslator(&translator));
        }
        TForm1 form1;
        TForm2 form2(&form1);
        form1.Button6Click();
        form1.showHelp();
        // In the Russian row nothing was installed, and this call does nothing.
        QCoreApplication::removeTranslator(&translator);
        const QList<QWidget *> windows{&form1, &form2, static_cast<QWidget *>(form1.DfaWindow1),
                                       static_cast<QWidget *>(form1.helpWindow())};
        for (QWidget *window : windows) {
            // The search goes through all descendants and matches check boxes and tool buttons
            // too, so a new button of any kind needs a tooltip.
            for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
                const QString name = window->objectName() + '.' + button->objectName() + " \"" +
                                     button->text() + '"';
                QVERIFY2(!button->toolTip().isEmpty(), qPrintable(name));
                // The two sides must differ: with english true no Cyrillic is allowed, with false
                // at least one such letter is required. A tooltip of Latin letters alone would
                // fail the Russian row.
                QVERIFY2(hasCyrillic(button->toolTip()) != english,
                         qPrintable(name + ": " + button->toolTip()));
            }
        }
    }

    void englishWithTheTranslator() {
        QTranslator english;
        QVERIFY(loadEnglish(english));
        QVERIFY(QCoreApplication::installTranslator(&english));
        TForm1 form1;
        TForm2 form2(&form1);
        QCoreApplication::removeTranslator(&english);

        // Exact words for a sample of the widgets, as the loop below would also accept a wrong
        // caption in Latin letters.
        QCOMPARE(form1.Button4->text(), QStringLiteral("Save Picture"));
        QCOMPARE(form1.Button5->text(), QStringLiteral("Export..."));
        QCOMPARE(form1.Label1->text(), QStringLiteral("Height"));
        QCOMPARE(form1.N6->text(), QStringLiteral("Delete"));
        QCOMPARE(form2.windowTitle(), QStringLiteral("Generation Settings"));
        QCOMPARE(form2.Button1->text(), QStringLiteral("Done"));

        // Nothing Russian is left, the notes on the grammar and the word's answer included.
        for (QWidget *window : {static_cast<QWidget *>(&form1), static_cast<QWidget *>(&form2)})
            for (const QString &text : visibleTexts(window))
                QVERIFY2(!hasCyrillic(text), qPrintable(text));

        // The log's lines never change with the language.
        QVERIFY(form1.ListBox1->item(0)->text().startsWith(QStringLiteral("[file1] [Time:")));
    }
};

// The tests build widgets, so they need the application object this macro creates before running
// them.
QTEST_MAIN(TestTranslation)
#include "tst_translation.moc"
