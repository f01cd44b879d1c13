#pragma once
// The topics of the Analysis Guide: a fixed tree of captions. A node's key,
// caption and tag are one string; its topic is read from the guide archive
// under that string (see guideTopicName).
#include <QList>
#include <QString>

struct GuideTopicNode {
    QString caption;      // also its key and tag
    QString parent;       // empty for a root
    int picture;          // 1 closed book, 2 stack of books
    int selectedPicture;  // 3 open book, or 0 for none of its own
};

// Every node in the order the tree is built: each root, then its branch
// depth first, a child's branch before the next child.
const QList<GuideTopicNode>& guideTopicNodes();

// The topic a tag names: a tag that holds "?" loses its last character.
QString guideTopicName(const QString& tag);
