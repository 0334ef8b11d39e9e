/*
 * Keeps collation keys sorted in a hidden list by binary insertion. The returned index is where
 * the matching name goes in the visible list.
 */
#include "persian/widgets/KeyList.h"

#include <QListWidget>

std::string KeyAt(const QListWidget* keys, int index) { return keys->item(index)->text().toLatin1().toStdString(); }

int InsertKey(QListWidget* keys, const std::string& key) {
  int lo = 0, hi = keys->count();
  // Lower bound: inserting "c" into a, c, c returns 1, before the equal keys.
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (KeyAt(keys, mid) < key)
      lo = mid + 1;
    else
      hi = mid;
  }
  keys->insertItem(lo, QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size())));
  return lo;
}

QListWidget* NewKeyList(QWidget* parent, const char* objectName) {
  auto* list = new QListWidget(parent);
  list->setObjectName(QString::fromLatin1(objectName));
  list->setVisible(false);
  list->setFocusPolicy(Qt::NoFocus);
  return list;
}
