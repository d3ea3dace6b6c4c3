/*
 * Answers the visual-styles calls from the running Qt application: themed means a QApplication
 * with a style exists, and the parent background is painted with the parent widget's
 * background-role brush.
 */
#include "platform/ux_theme.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QWidget>

CUxTheme g_UxTheme;

int CUxTheme::IsAppThemed() const { return qobject_cast<QApplication*>(QCoreApplication::instance()) && QApplication::style() ? 1 : 0; }

int CUxTheme::IsThemeActive() const { return IsAppThemed(); }

long CUxTheme::DrawThemeParentBackground(QWidget* window, QPainter* dc, const QRect* rect) const {
    if (!IsAppThemed() || !window || !dc || !dc->isActive()) return kEFail;
    const QWidget* parent = window->parentWidget();
    if (!parent) return kEFail;
    const QRect area = rect ? *rect : window->rect();
    dc->fillRect(area, parent->palette().brush(parent->backgroundRole()));
    return kSOk;
}
