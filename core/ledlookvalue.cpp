/*
 * Keeps a look's members in one data block that copies share; writing through the non-const
 * pointer in a setter first detaches the block, so other copies keep their values. Setters store
 * what they are given, and Check judges it afterwards.
 */
#include "ledlook.h"

#include "ledrules_p.h"

#include <QSharedData>

namespace LedControl {

class LedLookData : public QSharedData {
public:
    QColor color = QColor(0, 255, 0);
    bool active = true;
    int blinkInterval = 0;
    QString name;
    bool announce = false;
};

LedLook::LedLook()
    : d(new LedLookData)
{
}

LedLook::LedLook(const QColor &color, bool active, int blinkInterval, const QString &name)
    : d(new LedLookData)
{
    d->color = color;
    d->active = active;
    d->blinkInterval = blinkInterval;
    d->name = name;
}

// Defined here because the shared pointer needs LedLookData complete. With no move operations
// declared, moving a look copies it, so d is never null.
LedLook::~LedLook() = default;
LedLook::LedLook(const LedLook &other) = default;
LedLook &LedLook::operator=(const LedLook &other) = default;

QColor LedLook::Color() const
{
    return d->color;
}

void LedLook::SetColor(const QColor &color)
{
    d->color = color;
}

bool LedLook::Active() const
{
    return d->active;
}

void LedLook::SetActive(bool active)
{
    d->active = active;
}

int LedLook::BlinkInterval() const
{
    return d->blinkInterval;
}

void LedLook::SetBlinkInterval(int milliseconds)
{
    d->blinkInterval = milliseconds;
}

QString LedLook::Name() const
{
    return d->name;
}

void LedLook::SetName(const QString &name)
{
    d->name = name;
}

bool LedLook::Announce() const
{
    return d->announce;
}

void LedLook::SetAnnounce(bool announce)
{
    d->announce = announce;
}

// The colour is judged first: with a refused colour and an interval of 5, only the colour is
// reported.
QString LedLook::Check() const
{
    const QString colour = LedRules::ColorProblem(d->color);
    return colour.isEmpty() ? LedRules::BlinkIntervalProblem(d->blinkInterval) : colour;
}

bool LedLook::IsValid() const
{
    return Check().isEmpty();
}

bool LedLook::ShownLit() const
{
    return LedRules::ShownLit(d->active, d->blinkInterval);
}

bool LedLook::operator==(const LedLook &other) const
{
    // Copies that still share one block are equal without comparing members.
    return d == other.d
        || (d->color == other.d->color && d->active == other.d->active && d->blinkInterval == other.d->blinkInterval
            && d->name == other.d->name && d->announce == other.d->announce);
}

} // namespace LedControl
