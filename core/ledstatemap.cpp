/*
 * Keeps a table from state numbers to looks beside one fallback look, and converts it to and from
 * nested variant maps. Reading goes entry by entry through ReadLook(), which checks each field and
 * then the finished look; the first problem ends it, and the result is handed over after the last
 * entry has passed. Looks given directly are stored unchecked, and Check() finds the bad ones
 * later. Copies share one data block, which a change through a non-const method first detaches.
 */
#include "ledstatemap.h"

#include "ledrules_p.h"

#include <QCoreApplication>
#include <QMap>
#include <QSharedData>

#include <cmath>

namespace LedControl {

namespace {

// The name is translated when this runs, so a map built before a translator is installed keeps the
// untranslated word.
LedLook DefaultUnknownLook()
{
    //: The name of a state the application's map lacks, as a screen reader says it.
    return LedLook(QColor(128, 128, 128), false, 0, QCoreApplication::translate("LedControl", "Unknown"));
}

QString Named(const QString &key)
{
    return key == QLatin1String("unknown") ? QStringLiteral("the unknown look") : QStringLiteral("state %1").arg(key);
}

bool IsMap(const QVariant &value)
{
    const int type = value.metaType().id();
    return type == QMetaType::QVariantMap || type == QMetaType::QVariantHash;
}

// One look from its map of fields; false with the reason in `error`.
bool ReadLook(const QString &key, const QVariant &value, LedLook &look, QString &error)
{
    const QString who = Named(key);
    if (!IsMap(value)) {
        error = QStringLiteral("%1 maps to %2, not a look (a map of color, active, blinkInterval, name, announce)")
                    .arg(who, QString::fromLatin1(value.metaType().name() ? value.metaType().name() : "nothing"));
        return false;
    }
    // Iteration follows key order, so with both `active` and `color` wrong the error names
    // `active`. `look` is changed field by field: after a failure it may be half filled, and the
    // caller must drop it.
    const QVariantMap fields = value.toMap();
    for (auto field = fields.cbegin(); field != fields.cend(); ++field) {
        const QString &name = field.key();
        const QVariant &v = field.value();
        const int type = v.metaType().id();
        if (name == QLatin1String("color")) {
            QColor colour;
            if (type == QMetaType::QColor)
                colour = v.value<QColor>();
            else if (type == QMetaType::QString)
                colour = QColor::fromString(v.toString());
            else {
                error = QStringLiteral("%1: color is a colour or its name, not %2").arg(who, LedRules::ValueText(v));
                return false;
            }
            // One test for both branches: an unknown colour name parses to an invalid QColor, and
            // a QColor variant can hold an invalid one too.
            if (!colour.isValid()) {
                error = QStringLiteral("%1: \"%2\" is not a colour").arg(who, v.toString());
                return false;
            }
            look.SetColor(colour);
        } else if (name == QLatin1String("active") || name == QLatin1String("announce")) {
            // The exact type is required because QVariant would convert: the number 1 or the
            // string "true" is refused, not read as true.
            if (type != QMetaType::Bool) {
                error = QStringLiteral("%1: %2 is true or false, not %3").arg(who, name, LedRules::ValueText(v));
                return false;
            }
            if (name == QLatin1String("active"))
                look.SetActive(v.toBool());
            else
                look.SetAnnounce(v.toBool());
        } else if (name == QLatin1String("blinkInterval")) {
            // `number` serves only to tell a wrong kind of value from one out of range. 2.5 stops
            // here with this wording, while 500.0 passes and ReadWhole() then applies the range
            // and gives the int.
            qint64 number = 0;
            if (!LedRules::ReadWholeNumber(v, number)) {
                error = QStringLiteral("%1: blinkInterval is whole milliseconds, not %2").arg(who, LedRules::ValueText(v));
                return false;
            }
            int milliseconds = 0;
            const QString problem = LedRules::ReadWhole(v, LedRules::WholeProperty::BlinkInterval, milliseconds);
            if (!problem.isEmpty()) {
                error = QStringLiteral("%1: %2").arg(who, problem);
                return false;
            }
            look.SetBlinkInterval(milliseconds);
        } else if (name == QLatin1String("name")) {
            if (type != QMetaType::QString) {
                error = QStringLiteral("%1: name is a string, not %2").arg(who, LedRules::ValueText(v));
                return false;
            }
            look.SetName(v.toString());
        } else {
            error = QStringLiteral("%1: \"%2\" is not a field of a look (color, active, blinkInterval, name, announce)")
                        .arg(who, name);
            return false;
        }
    }
    // Runs after the loop to judge the look as a whole, including fields the map left out, which
    // keep the caller's starting values.
    const QString problem = look.Check();
    if (!problem.isEmpty()) {
        error = QStringLiteral("%1: %2").arg(who, problem);
        return false;
    }
    return true;
}

} // namespace

class LedStateMapData : public QSharedData {
public:
    // Sorted by state, which is what gives States() its increasing order and makes Check() report
    // the lowest bad state first.
    QMap<int, LedLook> looks;
    LedLook unknown = DefaultUnknownLook();
};

LedStateMap::LedStateMap()
    : d(new LedStateMapData)
{
}

LedStateMap::LedStateMap(std::initializer_list<std::pair<int, LedLook>> looks)
    : d(new LedStateMapData)
{
    for (const auto &[state, look] : looks)
        d->looks.insert(state, look);
}

// Defaulted here, not in the header, because QSharedDataPointer needs the complete LedStateMapData
// to copy or delete it, and the header only declares that class.
LedStateMap::~LedStateMap() = default;
LedStateMap::LedStateMap(const LedStateMap &other) = default;
LedStateMap &LedStateMap::operator=(const LedStateMap &other) = default;

void LedStateMap::Insert(int state, const LedLook &look)
{
    d->looks.insert(state, look);
}

void LedStateMap::Remove(int state)
{
    if (d->looks.contains(state))
        d->looks.remove(state);
}

bool LedStateMap::Contains(int state) const
{
    return d->looks.contains(state);
}

LedLook LedStateMap::Look(int state) const
{
    const auto found = d->looks.constFind(state);
    return found != d->looks.constEnd() ? *found : d->unknown;
}

QList<int> LedStateMap::States() const
{
    return d->looks.keys();
}

int LedStateMap::Count() const
{
    return int(d->looks.size());
}

bool LedStateMap::IsEmpty() const
{
    // The unknown look doesn't count: a map with nothing but a custom one is still empty.
    return d->looks.isEmpty();
}

LedLook LedStateMap::UnknownLook() const
{
    return d->unknown;
}

void LedStateMap::SetUnknownLook(const LedLook &look)
{
    d->unknown = look;
}

QString LedStateMap::Check() const
{
    for (auto it = d->looks.cbegin(); it != d->looks.cend(); ++it) {
        const QString problem = it.value().Check();
        if (!problem.isEmpty())
            return QStringLiteral("state %1: %2").arg(it.key()).arg(problem);
    }
    const QString problem = d->unknown.Check();
    return problem.isEmpty() ? QString() : QStringLiteral("the unknown look: %1").arg(problem);
}

bool LedStateMap::IsValid() const
{
    return Check().isEmpty();
}

bool LedStateMap::FromVariant(const QVariant &variant, LedStateMap &map, QString *error)
{
    QString reason;
    // Returns false so that each refusal is a single `return fail(...)`, whether or not the caller
    // wants the reason.
    const auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (!IsMap(variant)) {
        const char *type = variant.metaType().name();
        return fail(QStringLiteral("%1 is not a map of states to looks").arg(QString::fromLatin1(type ? type : "nothing")));
    }
    const QVariantMap entries = variant.toMap();
    // Filled apart from `map`, so a refusal halfway through leaves the caller's map untouched.
    LedStateMap read;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        LedLook look;
        if (it.key() == QLatin1String("unknown")) {
            // Starts from the grey default, not a plain LedLook, so an "unknown" entry with only a
            // name stays grey and unlit.
            look = DefaultUnknownLook();
            if (!ReadLook(it.key(), it.value(), look, reason))
                return fail(reason);
            read.SetUnknownLook(look);
            continue;
        }
        bool isNumber = false;
        // Parsed as 64 bits and then held to int: "2147483648" parses but is refused below, so the
        // cast at the insert can't wrap.
        const qint64 state = it.key().toLongLong(&isNumber);
        // Qt's conversion stops at a NUL: "3\0x" is no state.
        if (!isNumber || it.key().contains(QChar::Null) || state < INT_MIN || state > INT_MAX)
            return fail(QStringLiteral("\"%1\" is not a state (a whole number within int, or \"unknown\")").arg(it.key()));
        if (!ReadLook(it.key(), it.value(), look, reason))
            return fail(reason);
        // Two keys can mean one state: "03" and "3" both read as 3, and "3", later in key order,
        // wins.
        read.Insert(int(state), look);
    }
    map = read;
    return true;
}

QVariantMap LedStateMap::ToVariant() const
{
    const auto fields = [](const LedLook &look) {
        return QVariantMap{{QStringLiteral("color"), look.Color()},
                           {QStringLiteral("active"), look.Active()},
                           {QStringLiteral("blinkInterval"), look.BlinkInterval()},
                           {QStringLiteral("name"), look.Name()},
                           {QStringLiteral("announce"), look.Announce()}};
    };
    QVariantMap variant;
    // Keys are text here, so the result lists "10" before "2".
    for (auto it = d->looks.cbegin(); it != d->looks.cend(); ++it)
        variant.insert(QString::number(it.key()), fields(it.value()));
    variant.insert(QStringLiteral("unknown"), fields(d->unknown));
    return variant;
}

LedStateMap LedStateMap::StatusLamps()
{
    LedLook fault(QColor(255, 0, 0), true, 500, QCoreApplication::translate("LedControl", "Fault"));
    fault.SetAnnounce(true);
    // The unknown look stays the default, so state 4 shows the same unlit grey as state 0 and
    // differs by its name.
    return {{0, {QColor(128, 128, 128), false, 0, QCoreApplication::translate("LedControl", "Off")}},
            {1, {QColor(0, 255, 0), true, 0, QCoreApplication::translate("LedControl", "Running")}},
            {2, {QColor(255, 191, 0), true, 0, QCoreApplication::translate("LedControl", "Warning")}},
            {3, fault}};
}

bool LedStateMap::operator==(const LedStateMap &other) const
{
    // Copies that still share their data compare equal by pointer, without walking the looks.
    return d == other.d || (d->looks == other.d->looks && d->unknown == other.d->unknown);
}

} // namespace LedControl
