#include "components/widgets/QuietEditorAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace {

// Every editor an accessible object was asked for.
QList<QPointer<QObject>> &editors()
{
    static QList<QPointer<QObject>> list;
    return list;
}

// Qt asks the factories for the most derived class first: the question for an editor's own
// class comes before the component's factory is asked for its base class.
QAccessibleInterface *plainWhileNobodyListens(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType() || !object->inherits("QsciScintillaBase"))
        return nullptr;
    QList<QPointer<QObject>> &known = editors();
    known.removeAll(nullptr);
    if (!known.contains(object))
        known.append(object);
    if (QAccessible::isActive())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::EditableText);
}

class ActivationFollower : public QAccessible::ActivationObserver
{
public:
    void accessibilityActiveChanged(bool) override { QuietEditorAccessibility::remake(); }
};

} // namespace

void QuietEditorAccessibility::install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(plainWhileNobodyListens);
    static ActivationFollower follower;
    QAccessible::installActivationObserver(&follower);
}

void QuietEditorAccessibility::remake()
{
    // Asking for an editor's object while it has none makes one and deletes it again.
    const QList<QPointer<QObject>> known = editors();
    for (const QPointer<QObject> &editor : known)
        if (editor)
            if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(editor))
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}
