#pragma once
// The hidden sorted list of collation keys that stands beside a visible list
// of names: a name goes into the visible list at the position its key takes
// here, so the names show in Persian alphabetical order.

#include <string>

class QListWidget;
class QWidget;

// Inserts key in order and returns its position (the first of equal keys).
int InsertKey(QListWidget* keys, const std::string& key);
std::string KeyAt(const QListWidget* keys, int index);
// A hidden list for collation keys, named as the window names it.
QListWidget* NewKeyList(QWidget* parent, const char* objectName);
