#pragma once
// An icon that reads its pictures only when it is first drawn or measured.
// Reading any picture makes Qt load every image-format plugin it has, which
// costs a start-up that draws none of the icons its windows are built with.

#include <QIcon>
#include <functional>

QIcon DeferredIcon(std::function<QIcon()> load);
