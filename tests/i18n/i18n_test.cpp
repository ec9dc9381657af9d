// The words the library says to a user, in the user's language without a call from the program:
// the core library installs its translator as the application starts (LedControl::
// SetTranslationsEnabled turns that off). Run once per locale by CTest; --expect names the
// language the words must be in, --translations-off turns translating off before the start.

#include "bgraexled.h"
#include "ledaccessiblemodel.h"
#include "leddelegate.h"
#include "ledtranslations.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string expectedLanguage = "en";

// What a screen reader hears of an unnamed LED, in each language the library speaks.
struct Words {
    const char *name;
    const char *cyanSquare;
    const char *redRoundBlinking;
    const char *greenRound;
    const char *faultAndWarning;  // a status column's header, one row in each
    const char *allNormal;        // and with every row running
};
const std::map<std::string, Words> kWords = {
    {"en", {"LED", "cyan square lamp", "red round lamp, blinking", "green round lamp",
            "Status: 1 Fault, 1 Warning", "Status: all normal"}},
    {"de", {"LED-Anzeige", "cyanfarbene quadratische Lampe", "rote runde Lampe, blinkend",
            "grüne runde Lampe", "Status: 1 Störung, 1 Warnung", "Status: alles normal"}},
    {"fr", {"voyant", "lampe carrée cyan", "lampe ronde rouge, clignotante", "lampe ronde verte",
            "Status : 1 Défaut, 1 Avertissement", "Status : tout est normal"}},
};

class I18nTest : public testing::Test {
protected:
    void SetUp() override { led.setColor(Qt::green); }

    QString Said(QAccessible::Text kind)
    {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&led);
        return iface ? iface->text(kind) : QStringLiteral("<no accessible interface>");
    }

    const Words &Expected() const { return kWords.at(expectedLanguage); }

    TbgraLedEx led;
};

TEST_F(I18nTest, UnnamedLedIsNamedAndDescribedInTheUsersLanguage)
{
    struct Case {
        const char *what;
        QColor colour;
        TbgraLedEx::TbgraLedType shape;
        int blinkInterval;
        const char *Words::*description;
    };
    const Case cases[] = {
        {"cyan square", Qt::cyan, TbgraLedEx::ledSquare, 0, &Words::cyanSquare},
        {"red round, blinking", Qt::red, TbgraLedEx::ledRound, 500, &Words::redRoundBlinking},
        {"green round", Qt::green, TbgraLedEx::ledRound, 0, &Words::greenRound},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        led.setColor(c.colour);
        led.setLedType(c.shape);
        led.setBlinkInterval(c.blinkInterval);
        EXPECT_EQ(Said(QAccessible::Name).toStdString(), Expected().name);
        EXPECT_EQ(Said(QAccessible::Description).toStdString(), Expected().*c.description);
    }
}

TEST_F(I18nTest, TheApplicationsOwnNameAndDescriptionAreLeftAlone)
{
    led.setAccessibleName(QStringLiteral("Pump"));
    led.setAccessibleDescription(QStringLiteral("Lit while the pump runs"));
    EXPECT_EQ(Said(QAccessible::Name), QStringLiteral("Pump"));
    EXPECT_EQ(Said(QAccessible::Description), QStringLiteral("Lit while the pump runs"));
}

// A table's status column header, as a screen reader reads it, sums up its rows in the user's
// language (the column's title is the application's).
TEST_F(I18nTest, ALampColumnsHeaderSumsUpInTheUsersLanguage)
{
    QStandardItemModel devices(0, 1);
    devices.setHorizontalHeaderLabels({QStringLiteral("Status")});
    for (int state : {3, 2, 1}) {
        auto *status = new QStandardItem;
        status->setData(state, Qt::DisplayRole);
        devices.appendRow(status);
    }
    LedControl::LedDelegate lamps;
    lamps.setStateMap(LedControl::LedStateMap::StatusLamps());
    LedControl::LedAccessibleTableModel spoken;
    spoken.setSourceModel(&devices);
    spoken.setDelegateForColumn(0, &lamps);
    const auto header = [&] { return spoken.headerData(0, Qt::Horizontal, Qt::AccessibleTextRole).toString().toStdString(); };
    EXPECT_EQ(header(), Expected().faultAndWarning);
    devices.setData(devices.index(0, 0), 1);
    devices.setData(devices.index(1, 0), 1);
    EXPECT_EQ(header(), Expected().allNormal);
}

// Turning translating off after the start removes the translator (with the language change Qt
// announces), and turning it on again installs it once more.
TEST_F(I18nTest, TurningOffAfterTheStartGoesBackToEnglish)
{
    if (!LedControl::TranslationsEnabled())
        GTEST_SKIP() << "turned off before the start";
    struct Counter : QObject {
        int languageChanges = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            languageChanges += event->type() == QEvent::LanguageChange;
            return false;
        }
    } counter;
    qApp->installEventFilter(&counter);

    LedControl::SetTranslationsEnabled(false);
    EXPECT_FALSE(LedControl::TranslationsEnabled());
    EXPECT_EQ(Said(QAccessible::Name).toStdString(), kWords.at("en").name);
    EXPECT_EQ(Said(QAccessible::Description).toStdString(), kWords.at("en").greenRound);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.languageChanges > 0, expectedLanguage != "en");

    LedControl::SetTranslationsEnabled(true);
    EXPECT_EQ(Said(QAccessible::Name).toStdString(), Expected().name);
    EXPECT_EQ(Said(QAccessible::Description).toStdString(), Expected().greenRound);
    qApp->removeEventFilter(&counter);
}

// Threads that turn translating on and off (a plugin's worker, a QML loader) race neither with
// each other nor with the application's thread: the translator changes there, the last call winning.
TEST_F(I18nTest, TurningOnAndOffFromManyThreadsEndsWhereTheLastCallLeftIt)
{
    if (!LedControl::TranslationsEnabled())
        GTEST_SKIP() << "turned off before the start";
    for (bool last : {false, true}) {
        SCOPED_TRACE(last);
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([t] {
                for (int i = 0; i < 500; ++i)
                    LedControl::SetTranslationsEnabled((i + t) % 2 == 0);
            });
        for (int i = 0; i < 500; ++i) {
            LedControl::SetTranslationsEnabled(i % 2 == 0);
            QCoreApplication::processEvents();
        }
        for (std::thread &thread : threads)
            thread.join();
        LedControl::SetTranslationsEnabled(last);
        QCoreApplication::processEvents();
        EXPECT_EQ(LedControl::TranslationsEnabled(), last);
        EXPECT_EQ(Said(QAccessible::Name).toStdString(), (last ? Expected() : kWords.at("en")).name);
    }
}

} // namespace

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--expect=", 9) == 0)
            expectedLanguage = argv[i] + 9;
        else if (std::strcmp(argv[i], "--translations-off") == 0)
            LedControl::SetTranslationsEnabled(false);  // before the application, as documented
    }
    if (!kWords.count(expectedLanguage)) {
        fprintf(stderr, "unknown --expect language %s\n", expectedLanguage.c_str());
        return 2;
    }
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
