/*
 * Builds a map of a HEIF file's items from its meta box, then reports what decoding them would
 * allocate or how the primary picture is shown. decodedSizes() and primaryUpright() each get the
 * meta body through metaBody(), build a Layout from it, and seek the device back to where it was.
 * Layout's constructor reads pitm, iinf, iloc, iref and iprp into one Item per id. sizesOf() then
 * walks the item and everything it references, depth first, collecting sizes.
 */
#include "HeifLayout.h"

#include "Failure.h"
#include "HeifBoxReader.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <climits>
#include <optional>

namespace HeifLayout {

namespace {

using namespace HeifBoxReader;

// The start of a grid's or an overlay's description, up to its canvas size in 32 bits.
constexpr qint64 CanvasDescription = 20;
// A grid of pictures turned by an identity derivation is two deep; none of the cameras' goes deeper.
constexpr int DeepestDerivation = 8;

struct Extent
{
    quint64 offset;
    quint64 length;
};

struct Item
{
    quint32 type = 0;
    int construction = -1; // where its data is: 0 in the file, 1 in the meta box's idat; -1 unknown
    QList<Extent> extents;
    QList<quint32> sources; // the pictures a grid, an overlay or an identity is made of
    QList<quint32> auxiliaries; // alpha, depth
    std::optional<QSize> ownSize;
    // How its properties turn and mirror it, in their order; none once they crop it, or do what no file
    // libheif writes does (turn it again, or turn it after mirroring it).
    std::optional<Upright> upright = Upright {};
};

// A size of two sides as the file gives them; no picture has a side beyond an int.
std::optional<QSize> sizeOf(quint64 width, quint64 height)
{
    // A side beyond INT_MAX throws, failing the whole layout, while a zero side only leaves the
    // size unknown.
    if (width > quint64(INT_MAX) || height > quint64(INT_MAX))
        throw outOfBounds();
    if (width == 0 || height == 0)
        return std::nullopt;
    return QSize(int(width), int(height));
}

// What a property does to the picture shown: turns it anticlockwise by quarters, mirrors it (0: top and
// bottom exchanged, 1: left and right), or crops it.
struct Transform
{
    enum Kind { None, Turn, Mirror, Crop } kind;
    int value;
};

void applyTo(std::optional<Upright> &upright, const Transform &transform)
{
    if (!upright || transform.kind == Transform::None)
        return;
    // A turn is taken only while there has been no turn and no mirror, and a mirror only while
    // there has been none. For example, irot 1 then imir 1 gives quarters 1 and mirror 1. A mirror
    // then a turn, a second mirror, or any crop resets upright to none, and once none it stays
    // none.
    if (transform.kind == Transform::Turn && upright->quarters == 0 && upright->mirror < 0)
        upright->quarters = transform.value;
    else if (transform.kind == Transform::Mirror && upright->mirror < 0)
        upright->mirror = transform.value;
    else
        upright.reset();
}

class Layout
{
public:
    Layout(QIODevice &file, QByteArrayView meta)
        : m_file(file)
    {
        Fields header(meta);
        header.next(4); // version and flags
        // The meta box is a full box: its children start after four bytes of version and flags.
        // The min keeps a body shorter than four bytes from slicing out of range.
        const QList<Box> boxes = boxesIn(meta.sliced(std::min<qsizetype>(4, meta.size())));
        for (const Box &box : boxes) {
            if (box.type == fourcc("idat"))
                m_idat = box.body;
        }
        for (const Box &box : boxes) {
            if (box.type == fourcc("pitm"))
                readPrimary(box.body);
            else if (box.type == fourcc("iinf"))
                readInfo(box.body);
            else if (box.type == fourcc("iloc"))
                readLocations(box.body);
            else if (box.type == fourcc("iref"))
                readReferences(box.body);
            else if (box.type == fourcc("iprp"))
                readProperties(box.body);
        }
    }

    QList<QSize> sizesOf(quint32 id)
    {
        // An id of 0 stands for the primary item, as pitm gave it.
        visit(id ? id : m_primary, 0);
        const auto largerFirst = [](QSize a, QSize b) {
            const qint64 pixelsA = qint64(a.width()) * a.height();
            const qint64 pixelsB = qint64(b.width()) * b.height();
            // Sizes are ordered by pixel count, then by width, so equal sizes end up next to each
            // other and std::unique drops the repeats. For example, 4032x3024, 512x512 and 512x512
            // give 4032x3024 and 512x512.
            return pixelsA != pixelsB ? pixelsA > pixelsB : a.width() > b.width();
        };
        std::sort(m_sizes.begin(), m_sizes.end(), largerFirst);
        m_sizes.erase(std::unique(m_sizes.begin(), m_sizes.end()), m_sizes.end());
        return m_sizes;
    }

    std::optional<Upright> primaryUpright(quint32 codedType) const
    {
        const Item primary = m_items.value(m_primary);
        // Only a primary of the requested coded type that is made of no other pictures has an
        // upright. A grid, an overlay, or a file without pitm gives none.
        if (m_primary == 0 || primary.type != codedType || !primary.sources.isEmpty())
            return std::nullopt;
        return primary.upright;
    }

private:
    void readPrimary(QByteArrayView body)
    {
        Fields fields(body);
        const int version = int(fields.next(1));
        fields.next(3);
        // Version 0 holds a 16-bit id; later versions hold a 32-bit one.
        m_primary = quint32(fields.next(version == 0 ? 2 : 4));
    }

    void readInfo(QByteArrayView body)
    {
        Fields fields(body);
        const int version = int(fields.next(1));
        fields.next(3);
        fields.next(version == 0 ? 2 : 4); // the count: the boxes that follow tell it
        for (const Box &entry : boxesIn(fields.take(fields.remaining()))) {
            if (entry.type != fourcc("infe"))
                continue;
            Fields info(entry.body);
            const int infoVersion = int(info.next(1));
            info.next(3);
            if (infoVersion < 2)
                continue; // no item type: no picture
            const quint32 id = quint32(info.next(infoVersion == 2 ? 2 : 4));
            info.next(2); // protection
            const quint32 type = quint32(info.next(4));
            // Only an entry read in full sets a type, so an entry cut short leaves the item as it
            // was.
            if (info.ok())
                m_items[id].type = type;
        }
    }

    void readLocations(QByteArrayView body)
    {
        Fields fields(body);
        const int version = int(fields.next(1));
        fields.next(3);
        const int sizes = int(fields.next(2));
        // The 16-bit field packs four 4-bit byte counts: offset, length, base offset, and, in
        // versions 1 and 2, index. For example, 0x4400 gives 4-byte offsets and lengths, with no
        // base offset and no index.
        const int offsetSize = sizes >> 12;
        const int lengthSize = (sizes >> 8) & 15;
        const int baseOffsetSize = (sizes >> 4) & 15;
        const int indexSize = version == 1 || version == 2 ? sizes & 15 : 0;
        const quint64 count = fields.next(version < 2 ? 2 : 4);
        for (quint64 i = 0; i < count && fields.ok(); ++i) {
            const quint32 id = quint32(fields.next(version < 2 ? 2 : 4));
            // In versions 1 and 2 the construction method is the low four bits of a 16-bit field;
            // version 0 always places data in the file.
            const int construction = version == 1 || version == 2 ? int(fields.next(2) & 15) : 0;
            fields.next(2); // data reference
            const quint64 base = fields.next(baseOffsetSize);
            const quint64 extents = fields.next(2);
            QList<Extent> list;
            for (quint64 e = 0; e < extents && fields.ok(); ++e) {
                fields.next(indexSize);
                const quint64 offset = fields.next(offsetSize);
                const quint64 length = fields.next(lengthSize);
                // An extent's position is the base plus its offset. A field whose size is 0 reads
                // as 0, because next(0) reads no bytes.
                list.append({ base + offset, length });
            }
            // An entry cut short is dropped and ends the table, so no item keeps half-read
            // extents.
            if (!fields.ok())
                break;
            Item &item = m_items[id];
            item.construction = construction;
            item.extents = list;
        }
    }

    void readReferences(QByteArrayView body)
    {
        Fields fields(body);
        const int version = int(fields.next(1));
        fields.next(3);
        const int idSize = version == 0 ? 2 : 4;
        for (const Box &reference : boxesIn(fields.take(fields.remaining()))) {
            Fields ids(reference.body);
            const quint32 from = quint32(ids.next(idSize));
            const quint64 count = ids.next(2);
            for (quint64 i = 0; i < count; ++i) {
                const quint32 to = quint32(ids.next(idSize));
                if (!ids.ok())
                    break;
                // dimg lists the pictures that the from item is derived from. auxl points the
                // other way, so the auxiliary is recorded under the picture it belongs to, where
                // visit() will follow it.
                if (reference.type == fourcc("dimg"))
                    m_items[from].sources.append(to);
                else if (reference.type == fourcc("auxl"))
                    m_items[to].auxiliaries.append(from);
            }
        }
    }

    void readProperties(QByteArrayView body)
    {
        // By the property's index, from 1: an ispe box's size, and what it does to the picture shown.
        QList<std::optional<QSize>> extents;
        QList<Transform> transforms;
        for (const Box &box : boxesIn(body)) {
            if (box.type != fourcc("ipco"))
                continue;
            for (const Box &property : boxesIn(box.body)) {
                std::optional<QSize> size;
                Transform transform { Transform::None, 0 };
                if (property.type == fourcc("ispe")) {
                    Fields fields(property.body);
                    fields.next(4);
                    const quint64 width = fields.next(4);
                    const quint64 height = fields.next(4);
                    if (fields.ok())
                        size = sizeOf(width, height);
                } else if (property.type == fourcc("irot") || property.type == fourcc("imir")) {
                    Fields fields(property.body);
                    const int value = int(fields.next(1));
                    transform = { property.type == fourcc("irot") ? Transform::Turn : Transform::Mirror,
                                  property.type == fourcc("irot") ? value & 3 : value & 1 };
                } else if (property.type == fourcc("clap")) {
                    transform = { Transform::Crop, 0 };
                }
                // Every property takes a slot, whether it is understood or not, so list positions
                // match ipma's 1-based indices.
                extents.append(size);
                transforms.append(transform);
            }
        }
        if (extents.isEmpty())
            return;
        for (const Box &box : boxesIn(body)) {
            if (box.type != fourcc("ipma"))
                continue;
            Fields fields(box.body);
            const int version = int(fields.next(1));
            // Flag bit 0 says that indices take two bytes with 15 bits, rather than one byte with
            // 7. The top bit of each index is masked away.
            const bool wideIndex = fields.next(3) & 1;
            const quint64 count = fields.next(4);
            for (quint64 i = 0; i < count && fields.ok(); ++i) {
                const quint32 id = quint32(fields.next(version < 1 ? 2 : 4));
                const quint64 associations = fields.next(1);
                for (quint64 a = 0; a < associations && fields.ok(); ++a) {
                    const quint64 index = fields.next(wideIndex ? 2 : 1) & (wideIndex ? 0x7fff : 0x7f);
                    // Index 0, or an index past the properties read, is passed over rather than
                    // failing the box.
                    if (!fields.ok() || index < 1 || index > quint64(extents.size()))
                        continue;
                    // A later ispe replaces an earlier one. Transforms are applied in the order
                    // the associations list them.
                    if (extents[index - 1])
                        m_items[id].ownSize = extents[index - 1];
                    applyTo(m_items[id].upright, transforms[index - 1]);
                }
            }
        }
    }

    // The first bytes of the item's data, as far as a canvas size.
    QByteArray startOf(const Item &item) const
    {
        QByteArray data;
        for (const Extent &extent : item.extents) {
            // At most CanvasDescription bytes are gathered across the extents, so even a huge
            // extent costs only twenty bytes of reading.
            if (data.size() >= CanvasDescription)
                break;
            const qint64 wanted
                = qint64(std::min<quint64>(extent.length, quint64(CanvasDescription - data.size())));
            if (item.construction == 1) {
                // An extent starting past idat ends the gathering. The bytes gathered so far are
                // returned, and if they are too short, Fields in canvasOf() marks them not ok.
                if (extent.offset > quint64(m_idat.size()))
                    break;
                data += m_idat.sliced(qsizetype(extent.offset))
                            .first(std::min<qsizetype>(wanted, m_idat.size() - qsizetype(extent.offset)));
            } else if (item.construction == 0) {
                // The same rule applies to an extent past the end of the file. Data stored any
                // other way than in the file or in idat contributes no bytes.
                if (extent.offset > quint64(m_file.size()) || !m_file.seek(qint64(extent.offset)))
                    break;
                data += m_file.read(wanted);
            }
        }
        return data;
    }

    // The canvas a grid or an overlay describes: after the version and flags, an overlay's fill colour,
    // then the sides in 16 bits, or 32 when the flags say.
    std::optional<QSize> canvasOf(const Item &item) const
    {
        const bool grid = item.type == fourcc("grid");
        if (!grid && item.type != fourcc("iovl"))
            return std::nullopt;
        const QByteArray start = startOf(item);
        Fields fields(start);
        fields.next(1);
        // Flag bit 0 selects 32-bit sides. Before the sides, a grid skips two bytes and an overlay
        // skips its eight-byte fill colour. So a 32-bit grid needs 12 bytes and a 32-bit overlay
        // 18, both within CanvasDescription.
        const int fieldSize = fields.next(1) & 1 ? 4 : 2;
        fields.next(grid ? 2 : 8);
        const quint64 width = fields.next(fieldSize);
        const quint64 height = fields.next(fieldSize);
        return fields.ok() ? sizeOf(width, height) : std::nullopt;
    }

    void add(std::optional<QSize> size)
    {
        if (size)
            m_sizes.append(*size);
    }

    void visit(quint32 id, int depth)
    {
        if (m_done.contains(id))
            return;
        // An item already finished is skipped, so a picture shared by several parents is counted
        // once. Meeting an item still being visited means a reference loop; that, or a depth
        // beyond DeepestDerivation, throws outOfBounds() rather than recursing without end.
        if (depth > DeepestDerivation || m_visiting.contains(id))
            throw outOfBounds();
        m_visiting.insert(id);
        // value() gives a default Item for an id the boxes never described: it has no sizes and no
        // references, so it adds nothing.
        const Item item = m_items.value(id);
        add(item.ownSize);
        add(canvasOf(item));
        for (const quint32 source : item.sources)
            visit(source, depth + 1);
        for (const quint32 auxiliary : item.auxiliaries)
            visit(auxiliary, depth + 1);
        // An item leaves m_visiting only after all its sources and auxiliaries are done. Two paths
        // reaching the same item are therefore allowed, while a path back to itself is not.
        m_visiting.remove(id);
        m_done.insert(id);
    }

    QIODevice &m_file;
    QByteArrayView m_idat;
    quint32 m_primary = 0;
    QHash<quint32, Item> m_items;
    QSet<quint32> m_visiting;
    QSet<quint32> m_done;
    QList<QSize> m_sizes;
};

} // namespace

QList<QSize> decodedSizes(QIODevice &file, quint32 item)
{
    const qint64 position = file.pos();
    const std::optional<QByteArray> meta = metaBody(file);
    QList<QSize> sizes;
    if (meta)
        sizes = Layout(file, *meta).sizesOf(item);
    file.seek(position);
    return sizes;
}

std::optional<Upright> primaryUpright(QIODevice &file, quint32 codedType)
{
    const qint64 position = file.pos();
    const std::optional<QByteArray> meta = metaBody(file);
    std::optional<Upright> upright;
    if (meta)
        upright = Layout(file, *meta).primaryUpright(codedType);
    file.seek(position);
    return upright;
}

} // namespace HeifLayout
