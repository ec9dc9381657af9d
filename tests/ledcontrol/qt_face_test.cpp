// The LED as Qt developers write it: Qt's colours wherever a colour is set (setters, property
// writes, style sheets), refusals that change nothing, a colour chosen in code surviving a
// layout, change signals for the properties outside the setter table, and values out of range.

#include "internals.h"
#include "ledcontrol_test_util.h"
#include "bgrabitmap.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QSignalSpy>

#include <functional>
#include <limits>
#include <memory>

using namespace LedControl;

using namespace ledtest;

namespace {

// Captures Qt's warnings while alive.
class WarningCatcher {
public:
    WarningCatcher() { previous_ = qInstallMessageHandler(&WarningCatcher::Handle); }
    ~WarningCatcher() { qInstallMessageHandler(previous_); }
    static inline QStringList warnings;

private:
    static void Handle(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (type == QtWarningMsg)
            warnings << message;
    }
    QtMessageHandler previous_ = nullptr;
};

// The buffer of a hidden LED of the default look in `color`.
TBGRABitmap LampIn(TColor color)
{
    TbgraLedEx led;
    led.SetColor(color);
    led.RenderControl();
    return BufferOf(led).Share();
}

bool SameLook(const TbgraLedEx &led, TColor color)
{
    return SamePixels(BufferOf(led), LampIn(color));
}

struct QtColourCase {
    const char *how;
    std::function<void(TbgraLedEx &)> set;
    TColor expected;
};

void PrintTo(const QtColourCase &c, std::ostream *os) { *os << c.how; }

class QtColours : public testing::TestWithParam<QtColourCase> {};

TEST_P(QtColours, GiveExactlyThatColour)
{
    const QtColourCase &c = GetParam();
    TbgraLedEx led;
    c.set(led);
    led.RenderControl();
    EXPECT_EQ(led.Color(), c.expected);
    EXPECT_TRUE(SameLook(led, c.expected)) << "the lamp's pixels are those of that colour";
}

INSTANTIATE_TEST_SUITE_P(
    Led, QtColours,
    testing::Values(
        QtColourCase{"SetColorQtRed", [](TbgraLedEx &l) { l.SetColor(Qt::red); }, clRed},
        QtColourCase{"setColorQtBlue", [](TbgraLedEx &l) { l.setColor(Qt::blue); }, clBlue},
        QtColourCase{"SetColorQColor", [](TbgraLedEx &l) { l.SetColor(QColor(0x12, 0x34, 0x56)); },
                     RGBToColor(0x12, 0x34, 0x56)},
        QtColourCase{"setColorQColorHsv", [](TbgraLedEx &l) { l.setColor(QColor::fromHsv(120, 255, 255)); }, clLime},
        // A QRgb through QColor, as Qt reads it: 0xRRGGBB, the alpha byte ignored.
        QtColourCase{"setColorQColorOfQRgb", [](TbgraLedEx &l) { l.setColor(QColor(qRgb(255, 0, 0))); }, clRed},
        // In the control's own face a number is $BBGGRR, as the cl constants are.
        QtColourCase{"SetColorNumberIsBBGGRR", [](TbgraLedEx &l) { l.SetColor(0xFF0000); }, clBlue},
        QtColourCase{"setColorClConstant", [](TbgraLedEx &l) { l.setColor(clRed); }, clRed},
        QtColourCase{"PropertyColorQColor",
                     [](TbgraLedEx &l) { ASSERT_TRUE(l.setProperty("Color", QColor(Qt::blue))); }, clBlue},
        QtColourCase{"PropertyLowerColorQColor",
                     [](TbgraLedEx &l) { ASSERT_TRUE(l.setProperty("color", QColor(255, 255, 0))); }, clYellow},
        QtColourCase{"PropertyColorNumber",
                     [](TbgraLedEx &l) { ASSERT_TRUE(l.setProperty("Color", 255)); }, clRed},
        QtColourCase{"PropertyColorName",
                     [](TbgraLedEx &l) { ASSERT_TRUE(l.setProperty("Color", QStringLiteral("orange"))); },
                     RGBToColor(255, 165, 0)},
        QtColourCase{"StyleSheetHex",
                     [](TbgraLedEx &l) {
                         l.setStyleSheet(QStringLiteral("TbgraLedEx { qproperty-Color: #00ff00; }"));
                         l.ensurePolished();
                     },
                     clLime},
        QtColourCase{"StyleSheetHexOther",
                     [](TbgraLedEx &l) {
                         l.setStyleSheet(QStringLiteral("TbgraLedEx { qproperty-Color: #102030; }"));
                         l.ensurePolished();
                     },
                     RGBToColor(0x10, 0x20, 0x30)},
        QtColourCase{"StyleSheetName",
                     [](TbgraLedEx &l) {
                         l.setStyleSheet(QStringLiteral("TbgraLedEx { qproperty-Color: clAqua; }"));
                         l.ensurePolished();
                     },
                     clAqua}),
    [](const testing::TestParamInfo<QtColourCase> &info) { return std::string(info.param.how); });

struct RefusedCase {
    const char *how;
    std::function<bool(TbgraLedEx &)> set;  // false when the write reports failure
};

void PrintTo(const RefusedCase &c, std::ostream *os) { *os << c.how; }

class RefusedColours : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedColours, WarnAndChangeNothing)
{
    ProbeLed led;
    led.SetColor(clRed);
    led.Reset();
    QSignalSpy changed(&led, &TbgraLedEx::colorChanged);
    WarningCatcher catcher;
    WarningCatcher::warnings.clear();
    GetParam().set(led);
    EXPECT_EQ(led.Color(), clRed);
    EXPECT_EQ(led.changes, 0);
    EXPECT_EQ(led.renders, 0);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(WarningCatcher::warnings.size(), 1) << WarningCatcher::warnings.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Led, RefusedColours,
    testing::Values(
        RefusedCase{"Translucent", [](TbgraLedEx &l) { l.SetColor(QColor(0, 0, 255, 128)); return true; }},
        RefusedCase{"Transparent", [](TbgraLedEx &l) { l.setColor(Qt::transparent); return true; }},
        RefusedCase{"Invalid", [](TbgraLedEx &l) { l.setColor(QColor()); return true; }},
        RefusedCase{"PropertyTranslucent",
                    [](TbgraLedEx &l) { return !l.setProperty("Color", QColor(1, 2, 3, 4)); }},
        RefusedCase{"PropertyNoColourName",
                    [](TbgraLedEx &l) { return !l.setProperty("Color", QStringLiteral("clNoSuchColour")); }},
        // A QRgb written where a colour value is read: its alpha byte makes it no colour value.
        RefusedCase{"PropertyNumberNoColourValue",
                    [](TbgraLedEx &l) { return !l.setProperty("Color", uint(qRgb(255, 0, 0))); }},
        RefusedCase{"PropertyDollarNoColourValue",
                    [](TbgraLedEx &l) { return !l.setProperty("Color", QStringLiteral("$FFFF0000")); }}),
    [](const testing::TestParamInfo<RefusedCase> &info) { return std::string(info.param.how); });

TEST(LedQtColour, PropertyWriteOfAnUnrepresentableColourReportsFailure)
{
    TbgraLedEx led;
    WarningCatcher catcher;
    EXPECT_FALSE(led.setProperty("Color", QColor(0, 0, 255, 128)));
    EXPECT_FALSE(led.setProperty("Color", QColor()));
    EXPECT_FALSE(led.setProperty("Color", QStringLiteral("#12345")));
    EXPECT_EQ(led.Color(), clLime);
}

TEST(LedQtColour, ColorReadsAsTheResolvedQColor)
{
    TbgraLedEx led;
    led.SetColor(RGBToColor(1, 2, 3));
    EXPECT_EQ(led.color(), QColor(1, 2, 3));
    EXPECT_EQ(led.property("color").value<QColor>(), QColor(1, 2, 3));
    QPalette p = led.palette();
    p.setColor(QPalette::Active, QPalette::Button, QColor(9, 8, 7));
    led.setPalette(p);
    led.SetColor(clBtnFace);
    EXPECT_EQ(led.color(), QColor(9, 8, 7));
    EXPECT_EQ(led.Color(), clBtnFace) << "the colour value keeps naming the system colour";
}

// The lamp shows what color() says: a system colour follows the application's palette, and a
// style change, as it comes, without a render by hand; colorChanged tells of it once.
TEST(LedQtColour, SystemColourFollowsTheApplicationPalette)
{
    const QPalette original = QApplication::palette();
    Host window(QColor(90, 90, 90));
    auto *led = new TbgraLedEx(&window.widget);
    led->SetBright(false);
    led->SetColor(clBtnFace);
    ASSERT_FALSE(led->ParentColor());
    ASSERT_TRUE(window.Show());
    QSignalSpy colour(led, &TbgraLedEx::colorChanged);

    const auto lampOf = [](const QColor &c) {
        TbgraLedEx plain;
        plain.SetBright(false);
        plain.setColor(c);
        plain.RenderControl();
        return plain.BufferImage();
    };
    for (const QColor &button : {QColor(200, 30, 90), QColor(10, 120, 240)}) {
        QPalette p = original;
        p.setColor(QPalette::Button, button);
        QApplication::setPalette(p);
        QCoreApplication::processEvents();
        EXPECT_EQ(led->color(), button);
        EXPECT_EQ(led->BufferImage(), lampOf(button)) << "the pixels follow color()";
    }
    EXPECT_EQ(colour.count(), 2);

    QApplication::setPalette(original);
    QCoreApplication::processEvents();
    EXPECT_EQ(colour.count(), 3);
    EXPECT_EQ(led->BufferImage(), lampOf(original.color(QPalette::Active, QPalette::Button)));
    // A palette event that changes nothing the lamp shows renders nothing new.
    QApplication::setPalette(original);
    QCoreApplication::processEvents();
    EXPECT_EQ(colour.count(), 3);
}

// A colour chosen in code must survive putting the LED into a layout, which gives it a parent.
// The Qt-style setter is an explicit choice even when the LED has that colour already; the
// control's own SetColor of the current value does nothing, as it always did.
struct LayoutCase {
    const char *how;
    std::function<void(TbgraLedEx &)> colour;
    TColor expected;
};

void PrintTo(const LayoutCase &c, std::ostream *os) { *os << c.how; }

class ColourThroughLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(ColourThroughLayout, IsKeptOrFollowsTheWindow)
{
    Host window(QColor(90, 90, 90));
    auto *led = new TbgraLedEx;
    GetParam().colour(*led);
    auto *layout = new QHBoxLayout(&window.widget);
    layout->addWidget(led);
    EXPECT_EQ(led->Color(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Led, ColourThroughLayout,
    testing::Values(LayoutCase{"setColorQt", [](TbgraLedEx &l) { l.setColor(Qt::red); }, clRed},
                    LayoutCase{"setColorCurrentValue", [](TbgraLedEx &l) { l.setColor(clLime); }, clLime},
                    LayoutCase{"setColorQColorCurrentValue", [](TbgraLedEx &l) { l.setColor(QColor(0, 255, 0)); },
                               clLime},
                    LayoutCase{"SetColorNew", [](TbgraLedEx &l) { l.SetColor(clRed); }, clRed},
                    LayoutCase{"ParentColorOff", [](TbgraLedEx &l) { l.SetParentColor(false); }, clLime},
                    LayoutCase{"SetColorCurrentValueFollowsTheWindow", [](TbgraLedEx &l) { l.SetColor(clLime); },
                               RGBToColor(90, 90, 90)},
                    LayoutCase{"NothingFollowsTheWindow", [](TbgraLedEx &) {}, RGBToColor(90, 90, 90)}),
    [](const testing::TestParamInfo<LayoutCase> &info) { return std::string(info.param.how); });

// Debug and ParentColor are outside the OnChange table: their change signals, once per change.
TEST(LedChangeSignals, DebugOncePerChange)
{
    TbgraLedEx led;
    QSignalSpy spy(&led, &TbgraBaseControlEx::debugChanged);
    led.SetDebug(false);
    led.setDebug(true);
    led.SetDebug(true);
    ASSERT_TRUE(led.setProperty("Debug", true));
    ASSERT_TRUE(led.setProperty("Debug", false));
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toBool(), true);
    EXPECT_EQ(spy.at(1).at(0).toBool(), false);
}

TEST(LedChangeSignals, ParentColorOncePerChangeWhoeverChangesIt)
{
    Host panel(QColor(10, 20, 30));
    TbgraLedEx led(&panel.widget);
    QSignalSpy parentColor(&led, &TbgraLedEx::parentColorChanged);
    QSignalSpy colour(&led, &TbgraLedEx::colorChanged);

    panel.SetWindowColor(QColor(40, 50, 60));  // followed: ParentColor stays on
    EXPECT_EQ(parentColor.count(), 0);
    ASSERT_EQ(colour.count(), 1);
    EXPECT_EQ(colour.at(0).at(0).value<QColor>(), QColor(40, 50, 60));

    led.SetColor(clRed);  // the host's colour setter ends following
    ASSERT_EQ(parentColor.count(), 1);
    EXPECT_EQ(parentColor.at(0).at(0).toBool(), false);

    led.setColor(clRed);  // already off, same colour: nothing
    led.SetParentColor(false);
    EXPECT_EQ(parentColor.count(), 1);
    EXPECT_EQ(colour.count(), 2);

    led.setParentColor(true);  // on again, and the window's colour comes back
    ASSERT_EQ(parentColor.count(), 2);
    EXPECT_EQ(parentColor.at(1).at(0).toBool(), true);
    EXPECT_EQ(led.Color(), RGBToColor(40, 50, 60));
    EXPECT_TRUE(led.ParentColor());
    EXPECT_EQ(colour.count(), 3);
}

TEST(LedChangeSignals, SlotsAreInvokableByName)
{
    TbgraLedEx led;
    const QMetaObject *mo = led.metaObject();
    for (const char *slot : {"setActive(bool)", "setLedType(LedControl::TbgraLedType)", "setBright(bool)",
                             "setReflection(bool)", "setColor(QColor)", "setParentColor(bool)", "setDebug(bool)",
                             "setBlinkInterval(int)", "toggle()"}) {
        SCOPED_TRACE(slot);
        const int index = mo->indexOfSlot(slot);
        ASSERT_GE(index, 0);
        EXPECT_EQ(mo->method(index).access(), QMetaMethod::Public);
    }
    ASSERT_TRUE(QMetaObject::invokeMethod(&led, "setActive", Q_ARG(bool, false)));
    EXPECT_FALSE(led.Active());
}

// The Qt face's colour signal carries a QColor, so a plain lambda connects to it.
TEST(LedChangeSignals, ColourSignalCarriesAQColorOncePerChange)
{
    TbgraLedEx led;
    QList<QColor> seen;
    QObject::connect(&led, &TbgraLedEx::colorChanged, [&seen](const QColor &colour) { seen << colour; });
    led.setColor(Qt::red);
    led.setColor(Qt::red);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen.front(), QColor(Qt::red));
    const QColor read = led.color();
    EXPECT_EQ(read, QColor(Qt::red));
}

// The Qt-style getters read what either face set.
TEST(LedQtGetters, FollowBothFaces)
{
    TbgraLedEx led;
    EXPECT_TRUE(led.isActive());
    EXPECT_EQ(led.ledType(), ledRound);
    EXPECT_TRUE(led.isBright());
    EXPECT_TRUE(led.hasReflection());
    EXPECT_EQ(led.blinkInterval(), 0);
    EXPECT_FALSE(led.isDebug());
    led.SetActive(false);
    led.setLedType(ledSquare);
    led.SetBright(false);
    led.setReflection(false);
    led.SetBlinkInterval(300);
    led.setDebug(true);
    EXPECT_EQ(led.isActive(), led.Active());
    EXPECT_FALSE(led.isActive());
    EXPECT_EQ(led.ledType(), ledSquare);
    EXPECT_FALSE(led.isBright());
    EXPECT_FALSE(led.hasReflection());
    EXPECT_EQ(led.blinkInterval(), 300);
    EXPECT_TRUE(led.isDebug());
}

// A number out of the enumeration's range, written by name, must not reach the lamp.
TEST(LedOutOfRange, LedTypeByNameIsRefusedWithAWarning)
{
    ProbeLed led;
    led.Reset();
    QSignalSpy spy(&led, &TbgraLedEx::ledTypeChanged);
    WarningCatcher catcher;
    WarningCatcher::warnings.clear();
    for (const int bad : {17, -1, 2}) {
        SCOPED_TRACE(bad);
        led.setProperty("LedType", bad);
        EXPECT_EQ(led.LedType(), ledRound);
    }
    EXPECT_EQ(WarningCatcher::warnings.size(), 3);
    EXPECT_EQ(led.changes, 0);
    EXPECT_EQ(led.renders, 0);
    EXPECT_EQ(spy.count(), 0);
    ASSERT_TRUE(led.setProperty("LedType", 1));
    EXPECT_EQ(led.LedType(), ledSquare);
}

// A negative blink interval, however it comes, must not reach the lamp.
TEST(LedOutOfRange, NegativeBlinkIntervalIsRefusedWithAWarning)
{
    ProbeLed led;
    led.SetBlinkInterval(250);
    led.Reset();
    QSignalSpy spy(&led, &TbgraLedEx::blinkIntervalChanged);
    WarningCatcher catcher;
    WarningCatcher::warnings.clear();
    const std::function<void(int)> ways[] = {
        [&](int v) { led.SetBlinkInterval(v); },
        [&](int v) { led.setBlinkInterval(v); },
        [&](int v) { led.setProperty("BlinkInterval", v); },
    };
    for (const auto &set : ways)
        for (const int bad : {-1, std::numeric_limits<int>::min()})
            set(bad);
    EXPECT_EQ(led.BlinkInterval(), 250);
    EXPECT_EQ(WarningCatcher::warnings.size(), 6);
    EXPECT_EQ(led.changes, 0);
    EXPECT_EQ(led.renders, 0);
    EXPECT_EQ(spy.count(), 0);
}

} // namespace
