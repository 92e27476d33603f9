/*
 * Builds a menu tree as a flat list of nodes from paths split at "[", with a hash from each node's
 * key to its index. AddEntry makes the root if it is missing. It then walks the path from the
 * root, finding each level by key or adding it: a branch is keyed by its text, the final leaf by
 * the key it was given. Search scans the nodes in order from a 1-based position that it carries
 * between calls. The NodeAdded and Cleared callbacks keep a view in step.
 */
#include "tools/MenuTree.h"

#include "core/Text.h"
#include "core/Trace.h"

namespace zor {

namespace {

constexpr QStringView PathEnd = u"end";

bool IsPathEnd(QStringView element)
{
    return element.compare(PathEnd, Qt::CaseInsensitive) == 0;
}

// The path is traced as far as a reader needs to know it again: a refused
// one can be a mebibyte long.
constexpr qsizetype TracedPathLength = 200;

void Refuse(const QString& reason, QStringView path)
{
    // Example: a path of 1000 characters is traced as its first 200 followed by "...".
    QString shown = path.left(TracedPathLength).toString();
    if (path.size() > TracedPathLength)
        shown += QStringLiteral("...");
    WriteTrace(QStringLiteral("Process"), QStringLiteral("Refused, ") + reason + QStringLiteral(": ") + shown);
}

} // namespace

void MenuTree::AddEntry(QStringView path, const QString& key, int image)
{
    // Checked before anything else, so a refused entry does not even create the root.
    if (key.size() > MaxKeyChars) {
        Refuse(QStringLiteral("a key of more than %1 characters").arg(MaxKeyChars), path);
        return;
    }
    if (IndexOf(RootName) < 0)
        Add({RootName, RootName, -1, BranchImage, false});

    // The levels up to the end of the path, split once, and no further than
    // a path can be accepted.
    std::vector<QStringView> elements;
    for (QStringView element : path.tokenize(u'[')) {
        if (IsPathEnd(element))
            break;
        // Checked before each push: a 65th level refuses the whole path, and nothing has been
        // added yet.
        if (elements.size() == MaxLevels) {
            Refuse(QStringLiteral("deeper than %1 levels").arg(MaxLevels), path);
            return;
        }
        elements.push_back(element);
    }
    QString parentKey = RootName;
    for (size_t i = 0; i < elements.size(); ++i) {
        const QString name = FirstChars(elements[i], MaxTextChars).toString();
        if (name.size() < elements[i].size())
            WriteTrace(QStringLiteral("Process"),
                       QStringLiteral("Cut to %1 characters, a menu tree level or entry of %2 characters")
                           .arg(name.size())
                           .arg(elements[i].size()));
        // The parent is looked up by key at each step, so a path can continue below levels added
        // by earlier paths.
        const int parent = IndexOf(parentKey);
        if (parent < 0) {
            Refuse(QStringLiteral("no menu level \"") + parentKey + QStringLiteral("\" to hold \"") + name +
                       QLatin1Char('"'),
                   path);
            return;
        }
        const bool leaf = i + 1 == elements.size();
        // A leaf is found and stored by the key it was given; a branch by its own, possibly cut,
        // text.
        const QString& nodeKey = leaf ? key : name;
        if (IndexOf(nodeKey) < 0) {
            // Levels that exist already may lie deep in the tree: the path
            // goes on below them only as far as the tree may reach.
            const int level = At(parent).level + 1;
            if (level > MaxLevels) {
                Refuse(QStringLiteral("\"") + name +
                           QStringLiteral("\" would lie deeper than %1 levels").arg(MaxLevels),
                       path);
                return;
            }
            // Count() includes the root. Example: the root plus 20000 nodes gives 20000 >=
            // MaxNodes, so the node is refused.
            if (Count() - 1 >= MaxNodes) {
                Refuse(QStringLiteral("the menu tree holds %1 nodes").arg(MaxNodes), path);
                return;
            }
            Add({nodeKey, name, parent, leaf ? image : BranchImage, leaf, level});
        }
        // Only the last level is a leaf, so the next parent is always looked up by branch text.
        parentKey = name;
    }
}

void MenuTree::Clear()
{
    nodes_.clear();
    byKey_.clear();
    // Called after both containers are empty, so a listener sees an empty tree.
    if (Cleared)
        Cleared();
}

int MenuTree::IndexOf(const QString& key) const
{
    // Empty keys are never put in the hash, so they are never looked up either.
    return key.isEmpty() ? -1 : byKey_.value(key, -1);
}

MenuTree::Match MenuTree::Search(const QString& text, int& position) const
{
    // Example: with 5 nodes and position 3, indices 2 to 4 are checked. A match at index 3 sets
    // the position to 5; a match at index 4 sets it to 6, so the next search starts again at the
    // first node.
    if (position <= 0 || position > Count())
        position = 1;
    Match match;
    match.fromFirst = position == 1;
    for (int i = position - 1; i < Count(); ++i) {
        if (At(i).text.contains(text, Qt::CaseInsensitive)) {
            match.node = i;
            position = i + 2;
            return match;
        }
    }
    position = 1;
    return match;
}

void MenuTree::Add(Node node)
{
    const int index = Count();
    // AddEntry adds only keys not yet present, so this insert never overwrites another node's
    // index.
    if (!node.key.isEmpty())
        byKey_.insert(node.key, index);
    nodes_.push_back(std::move(node));
    // Called after the push, so the listener can already read At(index).
    if (NodeAdded)
        NodeAdded(index);
}

MenuTree& SessionMenuTree()
{
    static MenuTree tree;
    return tree;
}

} // namespace zor
