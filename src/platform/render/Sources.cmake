# Sources of platform/render/, one per line, relative to src/.
list(APPEND MODULE_SOURCES
    platform/render/CameraMath.cpp
    platform/render/Frustum.cpp
    platform/render/PrimitiveMeshes.cpp
    platform/render/RenderQuality.cpp
    platform/render/ShadowReach.cpp
    platform/render/Animator.cpp
    platform/render/BlobShadow.cpp
    platform/render/Camera.cpp
    platform/render/CharacterPose.cpp
    platform/render/PoseBlend.cpp
    platform/render/PoseStyle.cpp
    platform/render/MeshRenderer.cpp
    platform/render/OutlineHighlight.cpp
    platform/render/ParticleSystem.cpp
    platform/render/SceneRenderState.cpp
)
