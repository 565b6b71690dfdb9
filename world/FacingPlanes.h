#pragma once
// A drawn chunk's facing runs cut plane by plane. The merged faces of one direction
// come slice after slice, but a run of them says only where its nearest plane lies:
// an eye between the planes of a run draws all of it, and every face on a plane
// behind the eye goes to the GPU only for culling to throw it away. Cut at every
// change of plane, each run holds faces of one plane alone, so exactly the faces
// whose front the eye can see are drawn, and the seen runs of a direction still
// follow each other (the planes in front of the eye are the first or the last of
// the direction), so they go as one range.
namespace pf {
class Mesh;
}

// Cuts `drawn`'s facing runs wherever the plane of their faces changes along the
// run's axis. A mesh whose lists do not match its runs (or were let go) is left as
// it is.
void CutFacingRunsByPlane(pf::Mesh& drawn);
