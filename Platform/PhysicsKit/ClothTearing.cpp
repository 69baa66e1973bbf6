// Tearing, which Bullet's soft bodies lack: a link stretched past the tear
// factor splits one of its particles in two along the plane across the link,
// as long as the receive buffers have room; attachments made tearable let go
// when their particle has moved too far from the attachment point.
#include <btBulletDynamicsCommon.h>
#include <BulletSoftBody/btSoftBody.h>

#include "Platform/PhysicsKit/Cloth.h"

#include <vector>

namespace PhysicsKit
{
namespace
{
using Node = btSoftBody::Node;

// Compares node addresses, so it gives a true answer only while the faces hold pointers, not
// between pointersToIndices and indicesToPointers.
bool FaceHas(const btSoftBody::Face& face, const Node* node)
{
    return face.m_n[0] == node || face.m_n[1] == node || face.m_n[2] == node;
}

bool EdgeInFacesOf(const btSoftBody& body, const Node* a, const Node* b)
{
    for (int f = 0; f < body.m_faces.size(); ++f)
        if (FaceHas(body.m_faces[f], a) && FaceHas(body.m_faces[f], b))
            return true;
    return false;
}

btVector3 FaceCentre(const btSoftBody::Face& face)
{
    return (face.m_n[0]->m_x + face.m_n[1]->m_x + face.m_n[2]->m_x) / 3.0f;
}

// Moves the faces around `split` that lie on `towards`' side of it onto a
// copy of `split`; false (nothing changed) unless faces remain on both sides.
bool SplitNode(btSoftBody& body, int split, int towards, std::vector<uint16_t>& parents)
{
    const btVector3 origin = body.m_nodes[split].m_x;
    // The cutting plane passes through the split particle, square to this direction. With the
    // particle at the origin and `towards` at (1, 0, 0), a face centred at x = 0.3 moves to the
    // copy and one at x = -0.3 stays; a centre exactly on the plane stays too.
    const btVector3 direction = body.m_nodes[towards].m_x - origin;
    btAlignedObjectArray<int> moved;
    int kept = 0;
    for (int f = 0; f < body.m_faces.size(); ++f)
    {
        if (!FaceHas(body.m_faces[f], &body.m_nodes[split]))
            continue;
        if ((FaceCentre(body.m_faces[f]) - origin).dot(direction) > 0.0f)
            moved.push_back(f);
        else
            ++kept;
    }
    // Decided before anything is touched, so the caller can still try the link's other end.
    if (moved.size() == 0 || kept == 0)
        return false;
    // Taken by value because growing the node array below frees the storage a reference would
    // point into.
    const Node copy = body.m_nodes[split];
    if (body.m_nodes.capacity() == body.m_nodes.size())
    {
        // Links, faces and anchors point into the node array, so they are turned into indices
        // while it moves and back into pointers afterwards.
        body.pointersToIndices();
        body.m_nodes.reserve(body.m_nodes.size() * 2 + 1);
        body.indicesToPointers();
    }
    // appendNode takes a mass while the node stores its inverse: m_im 0.5 gives mass 2. An inverse
    // mass of 0 stays 0, so the copy of a fixed particle is fixed as well.
    body.appendNode(copy.m_x, copy.m_im > 0.0f ? 1.0f / copy.m_im : 0.0f);
    const int added = body.m_nodes.size() - 1;
    Node& fresh = body.m_nodes[added];
    // appendNode starts a node at rest, so the previous position, velocity and normal are carried
    // over to let the copy move on like its source.
    fresh.m_q = copy.m_q;
    fresh.m_v = copy.m_v;
    fresh.m_n = copy.m_n;
    Node* oldNode = &body.m_nodes[split];
    Node* newNode = &fresh;
    for (int i = 0; i < moved.size(); ++i)
        for (Node*& corner : body.m_faces[moved[i]].m_n)
            if (corner == oldNode)
                corner = newNode;
    // Fixed before the loop, so the twins appended below are not visited again.
    const int linkCount = body.m_links.size();
    for (int l = 0; l < linkCount; ++l)
    {
        btSoftBody::Link& link = body.m_links[l];
        const int end = link.m_n[0] == oldNode ? 0 : link.m_n[1] == oldNode ? 1 : -1;
        if (end < 0 || link.m_bbending)
            continue;
        Node* other = link.m_n[1 - end];
        // The faces were reassigned above, so these tell which side of the tear still uses the
        // edge. An edge used by the copy alone takes its link along, one used by both sides gets a
        // second link, and any other link stays on the old particle.
        const bool onOld = EdgeInFacesOf(body, oldNode, other);
        const bool onNew = EdgeInFacesOf(body, newNode, other);
        if (onNew && !onOld)
            link.m_n[end] = newNode;
        else if (onNew && onOld)
        {
            // A full copy, so it keeps the rest length and stays valid when push_back reallocates
            // the links.
            btSoftBody::Link twin = link;
            twin.m_n[end] = newNode;
            body.m_links.push_back(twin);
        }
    }
    // One entry per added node, in the order of adding, naming the node it was split from.
    parents.push_back(uint16_t(split));
    return true;
}
} // namespace

void Cloth::TearOverstretchedLinks()
{
    btSoftBody& body = *m_Body;
    const uint32_t room = m_Desc.meshData.maxVertices;
    // Both bounds are read again on each pass: twins added by a split are tested in the same call,
    // and splitting stops once the nodes fill the room.
    for (int l = 0; l < body.m_links.size() && uint32_t(body.m_nodes.size()) < room; ++l)
    {
        const btSoftBody::Link& link = body.m_links[l];
        if (link.m_bbending || link.m_rl <= 0.0f)
            continue;
        // With a tear factor of 1.5 and a rest length of 0.2, the link tears beyond 0.3.
        if ((link.m_n[0]->m_x - link.m_n[1]->m_x).length() <= m_Desc.tearFactor * link.m_rl)
            continue;
        // Kept as indices because a split may move the node array.
        const int a = int(link.m_n[0] - &body.m_nodes[0]);
        const int b = int(link.m_n[1] - &body.m_nodes[0]);
        if (!SplitNode(body, b, a, m_Parents))
            SplitNode(body, a, b, m_Parents);
    }
}

void Cloth::TearAttachments()
{
    btSoftBody& body = *m_Body;
    // Runs backwards because removal swaps the last anchor into slot i, and that one has already
    // been looked at.
    for (int i = body.m_anchors.size() - 1; i >= 0; --i)
    {
        const btSoftBody::Anchor& anchor = body.m_anchors[i];
        const int node = int(anchor.m_node - &body.m_nodes[0]);
        bool tearable = false;
        for (const Attachment& a : m_Attachments)
            tearable |= a.node == node && (a.flags & kClothAttachmentTearable);
        if (!tearable)
            continue;
        const btVector3 pivot = anchor.m_body->getWorldTransform() * anchor.m_local;
        float rest = 0.0f;
        int count = 0;
        for (int l = 0; l < body.m_links.size(); ++l)
            if (!body.m_links[l].m_bbending && (body.m_links[l].m_n[0] == anchor.m_node || body.m_links[l].m_n[1] == anchor.m_node))
                rest += body.m_links[l].m_rl, ++count;
        // The allowed distance is the stretch share of the mean rest length of the particle's
        // non-bending links: factor 1.5 and mean 0.2 give 0.1. A particle without such links uses
        // the cloth thickness instead.
        const float limit = (m_Desc.attachmentTearFactor - 1.0f) * (count ? rest / float(count) : m_Desc.thickness);
        if ((anchor.m_node->m_x - pivot).length() > limit)
        {
            body.m_anchors.swap(i, body.m_anchors.size() - 1);
            body.m_anchors.pop_back();
        }
    }
}
} // namespace PhysicsKit
