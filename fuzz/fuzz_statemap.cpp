// Fuzzes what the state map and the item-view delegate read from applications: a tree of
// QVariants (maps, hashes, lists, strings, every integer width, doubles with NaN and infinities,
// floats, bools, colours of every kind, null, nested) given to LedStateMap::FromVariant and
// LedRules::ReadState, and the same kinds of values as model cells (the state, lit and colour
// roles) painted by a LedDelegate into an image outside any view and in a small shown table.
//
// What must hold: nothing crashes; an accepted map can be shown (Check() is empty), is what
// ToVariant() writes and FromVariant() reads back, and is taken by the delegate; a refused map
// leaves the target as it was and says why; a state read is the value's whole number within
// int; every look a cell shows can be shown; painting outside a view holds no look, and in a
// view holds no more than the delegate's budget.

#include "fake_blink_time.h"
#include "fuzz_application.h"
#include "fuzz_input.h"
#include "leddelegate_p.h"
#include "ledlookcache_p.h"
#include "ledrules_p.h"
#include "ledstatemap.h"

#include <QColor>
#include <QComboBox>
#include <QDebug>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>

#include <sanitizer/lsan_interface.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

using namespace LedControl;

namespace {

void Require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

constexpr int kMaxDepth = 4;
constexpr int kMaxEntries = 6;

// Words the readers look for, near misses, numbers in every spelling and colour names.
const char *const kWords[] = {
    "unknown", "color", "active", "blinkInterval", "name", "announce", "Unknown", "colour", "blink",
    "0", "1", "3", "-1", "007", "+3", " 4", "5 ", "2147483647", "2147483648", "-2147483648",
    "-2147483649", "9223372036854775807", "99999999999999999999", "1e3", "0x10", "3.0", "", " ",
    "nan", "inf", "true", "red", "lime", "#ff0000", "#80ff0000", "#00000000", "#abc", "transparent",
    "#1234567", "rgb(1,2,3)", "\xd9\xa3", "Fault", "\u200b1"};

// Where a value goes, so that half of the time it has the type its reader wants there.
enum class Slot { Any, StateMap, Look, Colour, Bool, Interval, Name, Number };

class TreeBuilder {
public:
    explicit TreeBuilder(FuzzInput &in)
        : in_(in)
    {
    }

    QString Text()
    {
        const std::uint8_t kind = in_.Byte();
        switch (kind % 4) {
        case 0:
        case 1: return QString::fromUtf8(kWords[(kind / 4) % std::size(kWords)]);
        case 2: return QString::number(in_.Int());
        default: {
            // A few raw bytes, read as UTF-8 or as Latin-1.
            QByteArray bytes;
            for (int n = in_.Byte() % 8; n > 0; --n)
                bytes += char(in_.Byte());
            return (kind & 4) ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
        }
        }
    }

    QColor Colour()
    {
        const std::uint8_t kind = in_.Byte() % 7;
        if (kind == 0)
            return QColor::fromRgba(in_.Raw<QRgb>());
        if (kind == 1)
            return QColor::fromRgb(in_.Raw<QRgb>());
        if (kind == 2)
            return QColor();
        if (kind == 6)
            return QColor(Qt::GlobalColor(in_.Byte() % 20));
        // Four channels, read in order (a call's arguments are evaluated in the compiler's).
        double channels[4];
        for (double &channel : channels)
            channel = kind == 3 ? in_.Double() : double(in_.Byte());
        if (kind == 3)
            return QColor::fromRgbF(float(channels[0]), float(channels[1]), float(channels[2]));
        if (kind == 4)
            return QColor::fromHsv(int(channels[0]) * 3 - 1, int(channels[1]), int(channels[2]), int(channels[3]) | 1);
        return QColor::fromCmyk(int(channels[0]), int(channels[1]), int(channels[2]), int(channels[3]));
    }

    QVariant Scalar(int kind)
    {
        switch (kind) {
        case 0: return QVariant();
        case 1: return in_.Bool();
        case 2: return in_.Int();
        case 3: return qint64(in_.Raw<qint64>() >> (in_.Byte() % 64));
        case 4: return quint64(in_.Raw<quint64>() >> (in_.Byte() % 64));
        case 5: return uint(in_.Int());
        case 6: return in_.Double();
        case 7: return float(in_.Double());
        case 8: return Text();
        case 9: return Colour();
        case 10: return QVariant::fromValue(short(in_.Int()));
        case 11: return QVariant::fromValue(static_cast<unsigned char>(in_.Byte()));
        case 12: return QVariant::fromValue(static_cast<signed char>(in_.Byte()));
        case 13: return QVariant::fromValue(static_cast<long>(in_.Raw<qint64>()));
        case 14: return Text().toUtf8();
        case 15: return QChar(char16_t(in_.Raw<quint16>()));
        default: return QVariant::fromValue(Qt::CheckState(in_.Byte() % 4));
        }
    }
    static constexpr int kScalarKinds = 17;

    QVariant Value(int depth, Slot slot = Slot::Any)
    {
        const std::uint8_t kind = in_.Byte();
        if (kind & 1)
            return Fitting(depth, slot, kind >> 1);
        const int any = (kind >> 1) % (kScalarKinds + 3);
        if (any < kScalarKinds || depth >= kMaxDepth)
            return Scalar(any % kScalarKinds);
        if (any == kScalarKinds)
            return Map(depth, Slot::Any);
        if (any == kScalarKinds + 1)
            return Hash(depth);
        return List(depth);
    }

private:
    // A value of the type its reader wants in `slot` (any value still may be out of range).
    QVariant Fitting(int depth, Slot slot, int pick)
    {
        switch (slot) {
        case Slot::StateMap: return depth < kMaxDepth ? Map(depth, Slot::StateMap) : QVariant();
        case Slot::Look: return depth < kMaxDepth ? Map(depth, Slot::Look) : QVariant();
        case Slot::Colour: return pick & 1 ? QVariant(Colour()) : QVariant(Text());
        case Slot::Bool: return in_.Bool();
        case Slot::Interval: {
            static constexpr int kIntervals[] = {0, 19, 20, 21, 250, 500, 1000, -20, INT_MAX};
            return pick & 1 ? QVariant(kIntervals[in_.Byte() % std::size(kIntervals)]) : Scalar(2 + pick / 2 % 6);
        }
        case Slot::Name: return Text();
        case Slot::Number: return pick & 1 ? QVariant(in_.Byte() % 5) : Scalar(2 + pick / 2 % 7);  // often a mapped state
        case Slot::Any: break;
        }
        return pick % 3 == 0 && depth < kMaxDepth ? Map(depth, Slot::StateMap) : Scalar(pick % kScalarKinds);
    }

    QString Key(Slot slot)
    {
        static const char *const kFields[] = {"color", "active", "blinkInterval", "name", "announce"};
        const std::uint8_t kind = in_.Byte();
        if (kind & 1)
            return Text();
        if (slot == Slot::Look)
            return QString::fromLatin1(kFields[(kind >> 1) % std::size(kFields)]);
        if (slot == Slot::StateMap)
            return (kind >> 1) % 8 == 0 ? QStringLiteral("unknown") : QString::number((kind >> 1) % 8 == 1 ? in_.Int() : (kind >> 4));
        return Text();
    }

    static Slot SlotOfField(const QString &key)
    {
        if (key == QLatin1String("color"))
            return Slot::Colour;
        if (key == QLatin1String("active") || key == QLatin1String("announce"))
            return Slot::Bool;
        if (key == QLatin1String("blinkInterval"))
            return Slot::Interval;
        if (key == QLatin1String("name"))
            return Slot::Name;
        return Slot::Any;
    }

    QVariantMap Map(int depth, Slot slot)
    {
        QVariantMap map;
        for (int n = in_.Byte() % kMaxEntries; n > 0 && !in_.Done(); --n) {
            const QString key = Key(slot);
            const Slot inner = slot == Slot::StateMap ? Slot::Look : slot == Slot::Look ? SlotOfField(key) : Slot::Any;
            map.insert(key, Value(depth + 1, inner));
        }
        return map;
    }

    QVariantHash Hash(int depth)
    {
        QVariantHash hash;
        for (int n = in_.Byte() % kMaxEntries; n > 0 && !in_.Done(); --n)
        {
            const QString key = Key(Slot::StateMap);
            hash.insert(key, Value(depth + 1, Slot::Look));
        }
        return hash;
    }

    QVariantList List(int depth)
    {
        QVariantList list;
        for (int n = in_.Byte() % kMaxEntries; n > 0 && !in_.Done(); --n)
            list.append(Value(depth + 1));
        return list;
    }

    FuzzInput &in_;
};

// The whole number within int that `value` stands for, read independently of the library: an
// integer of any width, an integral finite double, or a string of an optional sign and ASCII
// digits (blanks around it allowed). False when it stands for none.
bool WholeNumber(const QVariant &value, qint64 &whole)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::Long:
        whole = value.toLongLong();
        break;
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        if (value.toULongLong() > qulonglong(INT_MAX))
            return false;
        whole = qint64(value.toULongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        if (!std::isfinite(number) || std::floor(number) != number || number < INT_MIN || number > INT_MAX)
            return false;
        whole = qint64(number);
        break;
    }
    case QMetaType::QString: {
        // Blanks as the C locale knows them, nothing wider.
        QString text = value.toString();
        const auto blank = [](QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
        while (!text.isEmpty() && blank(text.front()))
            text.remove(0, 1);
        while (!text.isEmpty() && blank(text.back()))
            text.chop(1);
        int at = 0;
        const bool negative = text.startsWith(u'-');
        if (negative || text.startsWith(u'+'))
            at = 1;
        if (at >= text.size())
            return false;
        whole = 0;
        for (; at < text.size(); ++at) {
            const char16_t c = text.at(at).unicode();
            if (c < u'0' || c > u'9')
                return false;
            whole = whole * 10 + (c - u'0');
            if (whole > qint64(INT_MAX) + 1)
                return false;
        }
        if (negative)
            whole = -whole;
        break;
    }
    default:
        return false;
    }
    return whole >= INT_MIN && whole <= INT_MAX;
}

// The value, as a finding names it.
std::string Shown(const QVariant &value)
{
    QString text;
    QDebug(&text) << value;
    return text.toStdString();
}

void CheckReadState(const QVariant &value)
{
    int state = 12345;
    const bool read = LedRules::ReadState(value, state);
    qint64 whole = 0;
    const bool expected = WholeNumber(value, whole);
    if (read != expected || (read && state != whole))
        std::fprintf(stderr, "ReadState(%s) gave %s, %d\n", Shown(value).c_str(), read ? "true" : "false", state);
    if (read)
        Require(expected && state == whole, "a state read is the value's whole number within int");
    // Every integer type, and a plain string of digits, within int is a state.
    else
        Require(!expected, "a whole number within int is read as a state");
    // Nested values: each one on its own.
    const int type = value.metaType().id();
    if (type == QMetaType::QVariantList) {
        for (const QVariant &item : value.toList())
            CheckReadState(item);
    } else if (type == QMetaType::QVariantMap || type == QMetaType::QVariantHash) {
        for (const QVariant &item : value.toMap())
            CheckReadState(item);
    }
}

LedStateMap CheckFromVariant(const QVariant &tree, LedDelegate &delegate)
{
    const LedStateMap before = LedStateMap::StatusLamps();
    LedStateMap map = before;
    QString error;
    if (!LedStateMap::FromVariant(tree, map, &error)) {
        Require(map == before, "a refused map leaves the target as it was");
        Require(!error.isEmpty(), "a refused map says why");
        return LedStateMap();
    }
    Require(map.Check().isEmpty(), "an accepted map can be shown");
    LedStateMap again;
    QString againError;
    Require(LedStateMap::FromVariant(map.ToVariant(), again, &againError), "ToVariant() is read back");
    Require(again == map, "ToVariant() reads back equal");
    // Every key is "unknown" or spells a state the map now has.
    const QVariantMap entries = tree.toMap();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        qint64 state = 0;
        Require(it.key() == QLatin1String("unknown") || (WholeNumber(it.key(), state) && map.Contains(int(state))),
                "an accepted map's keys are its states");
    }
    Require(map.Count() <= int(entries.size()), "a map has no more states than entries");
    delegate.setStateMap(map);
    Require(delegate.stateMap() == map || map.IsEmpty(), "the delegate takes an accepted map");
    return map;
}

struct Roles {
    int state = Qt::DisplayRole;
    int active = Qt::CheckStateRole;
    int colour = -1;
};

void FillModel(FuzzInput &in, TreeBuilder &trees, QStandardItemModel &model, const Roles &roles, int rows, int columns)
{
    model.clear();
    model.setRowCount(rows);
    model.setColumnCount(columns);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QModelIndex index = model.index(row, column);
            const std::uint8_t which = in.Byte();
            if (which & 1)
                model.setData(index, trees.Value(kMaxDepth - 1, Slot::Number), roles.state);
            if (which & 2)
                model.setData(index, trees.Value(kMaxDepth - 1, Slot::Bool), roles.active);
            if ((which & 4) && roles.colour >= 0)
                model.setData(index, trees.Value(kMaxDepth - 1, Slot::Colour), roles.colour);
        }
    }
}

// Every look a cell shows is one a lamp can show.
void CheckLooks(const LedDelegate &delegate, const QStandardItemModel &model)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column)
            Require(delegate.lookAt(model.index(row, column)).Check().isEmpty(), "a cell shows a look a lamp can show");
    }
}

// Painted outside any view, through a painter moved, scaled, mirrored or turned.
void PaintIntoImage(FuzzInput &in, LedDelegate &delegate, const QStandardItemModel &model)
{
    static constexpr qreal kRatios[] = {1.0, 1.25, 2.0, 3.0, 0.5};
    QImage image(96, 96, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(kRatios[in.Byte() % std::size(kRatios)]);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    switch (in.Byte() % 5) {
    case 1: painter.scale(1.5, 2.0); break;
    case 2:
        painter.scale(-1.0, 1.0);
        painter.translate(-40, 0);
        break;
    case 3: painter.rotate(30); break;
    case 4: painter.translate(in.Int() % 1000, in.Int() % 1000); break;
    default: break;
    }
    QStyleOptionViewItem option;
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column) {
            // One read per statement: the order of a call's arguments is the compiler's.
            const int x = std::int8_t(in.Byte());
            const int y = std::int8_t(in.Byte());
            const int width = in.Byte() % 48;
            const int height = in.Byte() % 48;
            option.rect = QRect(x, y, width, height);
            option.state = (in.Byte() & 1) ? QStyle::State_Selected | QStyle::State_Enabled : QStyle::State_Enabled;
            delegate.paint(&painter, option, model.index(row, column));
        }
    }
    Require(LedDelegatePrivate::Get(delegate).HeldLooks() == 0, "painting outside a view holds no look");
}

// The blink clock's time, moved on by the inputs, never by the wall clock.
FakeBlinkTime &BlinkTime()
{
    static FakeBlinkTime *time = new FakeBlinkTime(0);
    return *time;
}

// The cells and the table the delegate paints them in: made once (the table shown, small) and
// filled again for each input. The table keeps its model: each QAbstractItemView::setModel
// leaves a selection model behind, by Qt's design.
struct Cells {
    QStandardItemModel model;
    QTableView view;
    Cells()
    {
        view.setModel(&model);
        view.resize(160, 120);
        view.show();
    }
};

Cells &SharedCells()
{
    // Lives for the whole run; reachable through the static, so not a leak.
    static Cells *cells = new Cells;
    return *cells;
}

void PaintInTable(FuzzInput &in, LedDelegate &delegate)
{
    QTableView &view = SharedCells().view;
    view.verticalHeader()->setDefaultSectionSize(4 + in.Byte() % 40);
    view.horizontalHeader()->setDefaultSectionSize(4 + in.Byte() % 60);
    view.setItemDelegate(&delegate);
    const QImage shot = view.grab().toImage();
    Require(!shot.isNull(), "the table can be grabbed");
    const LedDelegatePrivate &inside = LedDelegatePrivate::Get(delegate);
    Require(inside.HeldBytes() <= inside.Budget(), "a view's looks stay within the delegate's budget");
    // Each interval's cells per view are kept as at most 64 rectangles.
    Require(inside.BlinkingRects() <= 64 * (delegate.stateMap().Count() + 1), "blinking cells stay a few rectangles");
    // A blink phase or two: the blinking cells are repainted, and recorded again.
    for (int phase = in.Byte() % 3; phase > 0; --phase) {
        BlinkTime().AdvanceAndTick(in.Byte() % 2 ? 500 : 20 + in.Byte());
        QCoreApplication::sendPostedEvents();
        view.grab();
        Require(inside.HeldBytes() <= inside.Budget(), "a view's looks stay within the delegate's budget");
    }
    view.setItemDelegate(nullptr);
}

void EditState(LedDelegate &delegate, QStandardItemModel &model)
{
    if (delegate.stateMap().IsEmpty() || model.rowCount() == 0)
        return;
    const QModelIndex index = model.index(0, 0);
    std::unique_ptr<QWidget> editor(delegate.createEditor(nullptr, QStyleOptionViewItem(), index));
    delegate.setEditorData(editor.get(), index);
    auto *states = qobject_cast<QComboBox *>(editor.get());
    Require(states != nullptr, "a map's editor is a combo box of its states");
    int state = 0;
    if (LedRules::ReadState(index.data(delegate.ledStateRole()), state) && delegate.stateMap().Contains(state))
        Require(states->currentIndex() >= 0 && states->currentData().toInt() == state, "the editor selects the cell's state");
    else
        Require(states->currentIndex() == -1, "the editor selects no state for a cell the map does not know");
    delegate.setModelData(editor.get(), &model, index);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Quiet: refusals are reported through qWarning.
    StartQuietApplication(argc, argv);
    // The fonts (the table's headers, the editor's names) are loaded once, here: fontconfig
    // loses a few bytes while loading, which is its own and happens once, not per input.
    {
        __lsan::ScopedDisabler fontconfigOwnLeak;
        BlinkTime();
        Cells &cells = SharedCells();
        cells.model.setRowCount(1);
        cells.model.setColumnCount(1);
        cells.model.setData(cells.model.index(0, 0), 3);
        LedDelegate delegate;
        delegate.setStateMap(LedStateMap::StatusLamps());
        cells.view.setItemDelegate(&delegate);
        cells.view.grab();
        cells.view.setItemDelegate(nullptr);
        QComboBox().grab();
        LedLookCache::Instance().Clear();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput in(data, size);
    TreeBuilder trees(in);
    const std::uint8_t flags = in.Byte();
    LedDelegate delegate;

    const QVariant tree = trees.Value(0, Slot::StateMap);
    CheckReadState(tree);
    const LedStateMap map = CheckFromVariant(tree, delegate);
    // Without a map of its own, now and then the examples' (with a blinking "Fault").
    if (map.IsEmpty() && (flags & 1))
        delegate.setStateMap(LedStateMap::StatusLamps());

    Roles roles;
    if (flags & 2)
        roles.state = Qt::UserRole;
    if (flags & 4)
        roles.active = Qt::UserRole + 1;
    if (flags & 8)
        roles.colour = Qt::UserRole + 2;
    delegate.setLedStateRole(roles.state);
    delegate.setActiveRole(roles.active);
    delegate.setColorRole(roles.colour);
    if (flags & 16)
        delegate.setLedType(ledSquare);
    if (flags & 128) {
        const std::uint8_t finish = in.Byte();
        delegate.setBright(finish & 1);
        delegate.setReflection(finish & 2);
    }

    QStandardItemModel &model = SharedCells().model;
    const int rows = 1 + in.Byte() % 4;
    const int columns = 1 + in.Byte() % 3;
    FillModel(in, trees, model, roles, rows, columns);
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column)
            CheckReadState(model.index(row, column).data(roles.state));
    }
    CheckLooks(delegate, model);
    PaintIntoImage(in, delegate, model);
    if (flags & 32)
        PaintInTable(in, delegate);
    if (flags & 64)
        EditState(delegate, model);

    // Every input starts from the same state, so a finding replays on its own.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    LedLookCache::Instance().Clear();
    return 0;
}
