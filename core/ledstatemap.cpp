#include "ledstatemap.h"

namespace LedControl {

bool LedLook::IsValid() const
{
    return color.isValid() && color.alpha() == 255 && blinkIntervalMs >= 0;
}

LedStateMap::LedStateMap(std::initializer_list<std::pair<int, LedLook>> looks)
{
    for (const auto &[state, look] : looks)
        looks_.insert(state, look);
}

void LedStateMap::Insert(int state, const LedLook &look)
{
    looks_.insert(state, look);
}

void LedStateMap::Remove(int state)
{
    looks_.remove(state);
}

bool LedStateMap::Contains(int state) const
{
    return looks_.contains(state);
}

LedLook LedStateMap::Look(int state) const
{
    return looks_.value(state);
}

QList<int> LedStateMap::States() const
{
    return looks_.keys();
}

int LedStateMap::Count() const
{
    return int(looks_.size());
}

bool LedStateMap::IsEmpty() const
{
    return looks_.isEmpty();
}

bool LedStateMap::IsValid(int *badState) const
{
    for (auto it = looks_.cbegin(); it != looks_.cend(); ++it) {
        if (!it.value().IsValid()) {
            if (badState)
                *badState = it.key();
            return false;
        }
    }
    return true;
}

bool LedStateMap::FromVariant(const QVariantMap &variant, LedStateMap &map, QString *error)
{
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    LedStateMap read;
    for (auto it = variant.cbegin(); it != variant.cend(); ++it) {
        bool isNumber = false;
        const int state = it.key().toInt(&isNumber);
        if (!isNumber)
            return fail(QStringLiteral("state \"%1\" is not a number").arg(it.key()));
        const QVariantMap fields = it.value().toMap();
        if (fields.isEmpty() && !it.value().canConvert<QVariantMap>())
            return fail(QStringLiteral("state %1 maps to no look (a map of color, lit, blinkInterval)").arg(state));
        LedLook look;
        if (fields.contains(QStringLiteral("color"))) {
            const QVariant colour = fields.value(QStringLiteral("color"));
            look.color = colour.metaType().id() == QMetaType::QColor ? colour.value<QColor>()
                                                                      : QColor::fromString(colour.toString());
            if (!look.color.isValid())
                return fail(QStringLiteral("state %1: %2 is not a colour").arg(state).arg(colour.toString()));
        }
        if (fields.contains(QStringLiteral("lit")))
            look.lit = fields.value(QStringLiteral("lit")).toBool();
        if (fields.contains(QStringLiteral("blinkInterval"))) {
            bool ok = false;
            look.blinkIntervalMs = fields.value(QStringLiteral("blinkInterval")).toInt(&ok);
            if (!ok)
                return fail(QStringLiteral("state %1: blinkInterval is not a number").arg(state));
        }
        read.Insert(state, look);
    }
    map = read;
    return true;
}

QVariantMap LedStateMap::ToVariant() const
{
    QVariantMap variant;
    for (auto it = looks_.cbegin(); it != looks_.cend(); ++it) {
        variant.insert(QString::number(it.key()),
                       QVariantMap{{QStringLiteral("color"), it.value().color},
                                   {QStringLiteral("lit"), it.value().lit},
                                   {QStringLiteral("blinkInterval"), it.value().blinkIntervalMs}});
    }
    return variant;
}

LedStateMap LedStateMap::StatusLamps()
{
    return {{0, {QColor(128, 128, 128), false, 0}},
            {1, {QColor(0, 255, 0), true, 0}},
            {2, {QColor(255, 191, 0), true, 0}},
            {3, {QColor(255, 0, 0), true, 500}}};
}

} // namespace LedControl
