#pragma once
// The pictures of every toolbar, drawn in code and found by key ("exit",
// "open", "OK", ...). The keys keep a fixed order: entry n of the list has
// index n, counted from 1.
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

// The 122 keys in their order.
const QStringList& toolbarImageKeys();
// The index of a key, from 1; 0 for a key that has no picture.
int toolbarImageIndex(const QString& key);
// The picture of a key at the usual toolbar sizes; a null icon for an
// unknown key. "function" and "functions" share one picture.
QIcon toolbarImage(const QString& key);
// The picture of a key at one size in pixels; a null pixmap for an unknown key.
QPixmap toolbarPixmap(const QString& key, int size);
